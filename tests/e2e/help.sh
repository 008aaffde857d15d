#!/bin/bash
# End to end: F1 in both windows and "&Aide" hand the installed-style HTML
# help page to the desktop's opener (here a stand-in xdg-open that records
# what it is given); a copy of the program with no help page beside it says
# so, and names where it looked.
# Usage: help.sh PROGRAM HELP_PAGE (from the program's folder)
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
record_opened
start_accessibility_bus
start_window_manager
start_program "$1"

page=$(help_page "$1" "$2")

xdotool key F1
expect_opened 1 "$page"
echo "F1 opened the help page"
xdotool key --delay 100 alt Right Down Return
expect_opened 2 "$page"
echo "\"&Aide\" opened the help page"
wait_focus "$window"
open_editor
xdotool key F1
expect_opened 3 "$page"
echo "F1 in the formula editor opened the help page"

stop_program
mkdir -p "$session_dir/bare/bin"
cp "$1" "$session_dir/bare/bin/tensival"
start_program "$session_dir/bare/bin/tensival"
xdotool key F1
accessible_filter='introuvable' expect_accessible label <<END
label	L'aide est introuvable : $(realpath -m "$session_dir/bare/bin/$2")		
END
[ "$(grep -c . "$session_dir/opened")" -eq 3 ] || { echo "the opener was called without a page"; exit 1; }
echo "F1 with no help page says where it looked"
