#!/bin/bash
# End to end: the formula editor, opened from the menu with the keyboard,
# changes the formula; the next report uses it, and so does the program after
# a restart.
# Usage: formula_editor.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_program "$1"
open_editor
xdotool key --delay 50 Return Return
xdotool type --delay 20 '+1'
xdotool key --delay 50 alt+v
wait_focus "$window"
# Back in the main window the focus is again in the first field, its "0" not
# selected this time.
xdotool key ctrl+a
type_fields 540 600 15 20
expect_report 540 15 16.6 600 20 18.9

stop_program
start_program "$1"
type_fields 554 554 15 20
expect_report 554 15 16.0 554 20 21.0
echo "the new formula was used, and kept for the next run"
