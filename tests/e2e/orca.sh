#!/bin/bash
# End to end, heard through Orca, a real screen reader, as a blind clinician
# hears the program: each step of a walk-through, typed with real keys, must
# be spoken with its words (in any order, so that small changes of Orca's
# phrasing do not matter): the fields' names and units; leaving the last
# field, the right result's name and value and that the report was copied;
# a refused entry, and an unusual pachymetry, without asking Orca where the
# focus is, even typed faster than Orca follows. Then a shorter walk in
# English.
# Usage: orca.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_accessibility_bus
start_window_manager
start_screen_reader
start_program "$1"
expect_spoken 'Pachymétrie, œil droit' 'en micromètres'
echo "Orca read the first field with its unit"

next_step
type_fields 540
expect_spoken 'Pachymétrie, œil gauche' 'en micromètres'
next_step
type_fields 600
expect_spoken 'Tonométrie, œil droit' 'en millimètres de mercure'
next_step
type_fields 15
expect_spoken 'Tonométrie, œil gauche' 'en millimètres de mercure'
echo "Orca read each measurement field with its unit"

# Leaving the last field: the right result, by its name, its value, and the
# report on the clipboard.
next_step
type_fields 20
expect_report 540 15 15.6 600 20 17.9
expect_spoken 'Tension réelle calculée, œil droit, en millimètres de mercure' '15[.,]6' \
  'Compte rendu copié'
echo "leaving the last field, Orca read the right result by its name and said the report was copied"

# A refused entry is told as it is refused.
next_step
xdotool key --delay 50 ctrl+n
next_step
xdotool type --delay 20 abc
xdotool key Return
expect_spoken 'Chiffres uniquement'
echo "a refused entry was told at once"

# An unusual pachymetry is told by the end of the calculation at the latest,
# and so is the copy, even when Orca falls behind: typed at xdotool's own
# pace (12 ms between keys), then the result's text selected to and fro at
# once, more than 50 events wait to be read, and Orca drops those of objects
# other than the focused one each time a selection or a focus change comes.
next_step
xdotool key ctrl+n
for text in 300 600 15 20; do
  xdotool type "$text"
  xdotool key Return
done
xdotool key --delay 0 $(printf 'shift+Left %.0s' $(seq 8)) $(printf 'shift+Right %.0s' $(seq 8))
expect_spoken 'Pachymétrie inhabituelle' 'Compte rendu copié'
echo "an unusual pachymetry, and the copy, were told, typed faster than Orca follows"

# In English.
stop_program
next_step
LANGUAGE=en start_program "$1"
expect_spoken 'Pachymetry, right eye' 'in micrometres'
next_step
type_fields 540 600 15 20
report_language=en expect_report 540 15 15.6 600 20 17.9
expect_spoken 'Corrected pressure, right eye, in millimetres of mercury' '15[.,]6' 'Report copied'
next_step
xdotool key --delay 50 ctrl+n
next_step
xdotool type --delay 20 abc
xdotool key Return
expect_spoken 'Digits only'
echo "in English, Orca read the result by its name, the copy and the refusal"
