#!/bin/bash
# End to end: the formula editor, opened from the menu with the keyboard,
# changes the formula; the next report uses it, and so does the program after
# a restart. A number with two points is refused by Alt+V and the editor
# stays open; Enter after the last piece, then Enter again, stores it. A
# screen reader reads what the formula gives under the pieces as they are
# typed.
# Usage: formula_editor.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_accessibility_bus
start_program "$1"
open_editor
xdotool key --delay 50 Return Return
xdotool type --delay 20 '+1'
preview=$'label\tCe que donne la formule\tPour 540 µm et 15 mm Hg : 16.6 mm Hg\\nPour 600 µm et 20 mm Hg : 18.9 mm Hg\t'
accessible_filter='Ce que donne' expect_accessible label <<<"$preview"
echo "the preview under the pieces follows them, for a screen reader too"
xdotool key --delay 50 alt+v
wait_focus "$window"
# Back in the main window the focus is again in the first field, its "0"
# still selected: typing replaces it.
type_fields 540 600 15 20
expect_report 540 15 16.6 600 20 18.9

stop_program
start_program "$1"
type_fields 554 554 15 20
expect_report 554 15 16.0 554 20 21.0
echo "the new formula was used, and kept for the next run"

open_editor
xdotool type --delay 20 '0.0.45*(554-'
xdotool key --delay 50 alt+v
wait_message_box
xdotool key Return
wait_focus "$editor"
echo "a number with two points was refused, and the editor stayed open"
# The focus is back in the first piece.
xdotool key ctrl+a
xdotool type --delay 20 '0.045*(554-'
xdotool key --delay 50 Return Return
xdotool type --delay 20 '+3'
xdotool key --delay 100 Return Return
wait_focus "$window"
# From the right result, where the last walk-through left the focus, to the
# first field.
xdotool key --delay 50 Return Return
type_fields 540 600 15 20
expect_report 540 15 18.6 600 20 20.9
echo "Enter, Enter after the last piece stored it, and the next report used it"
