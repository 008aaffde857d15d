#!/bin/bash
# End to end in English: with LANGUAGE=en the real program speaks English,
# puts the English report on the X clipboard, and F1 opens the English help
# page.
# Usage: english.sh PROGRAM HELP_PAGE (the English one, from the program's folder)
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
export LANGUAGE=en
record_opened
start_window_manager
start_program "$1"
type_fields 540 600 15 20
report_language=en expect_report 540 15 15.6 600 20 17.9
echo "the English report reached the X clipboard"

page=$(help_page "$1" "$2")
xdotool key F1
expect_opened 1 "$page"
echo "F1 opened the English help page"

# The English menu's letters: f for the formula.
wait_focus "$window"
xdotool key --delay 100 alt+m f
editor=$(timeout 20 xdotool search --sync --onlyvisible --all --pid "$program_pid" --name '^Calculation formula$' | head -1)
[ -n "$editor" ] || { echo "the English formula editor did not open"; exit 1; }
echo "Alt+M, F opened the formula editor, titled in English"
