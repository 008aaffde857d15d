#!/bin/bash
# End to end: the real program under Xvfb, driven by real key events, puts the
# exact report on the X clipboard, where another program (xclip) can read it;
# measurements pasted from another program's clipboard are taken as typed.
# Usage: walkthrough.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_program "$1"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "the report reached the X clipboard"

# Measurements pasted from another program: a spreadsheet cell comes with its
# line end, a document's with spaces around it.
xdotool key --delay 50 Return Return  # from the right result to the first field
printf '554\r\n' | xclip -selection clipboard
xdotool key --delay 50 ctrl+v Return
printf ' 554 ' | xclip -selection clipboard
xdotool key --delay 50 ctrl+v Return
type_fields 15 20
expect_report 554 15 15.0 554 20 20.0
echo "pasted measurements were taken without their line end and spaces"

# The window's class is the one the desktop entry names, so that the desktop
# ties the window to the entry's name and icon.
entry=$(dirname "$0")/../../app/org.tensival.Tensival.desktop
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
xprop -id "$window" WM_CLASS | grep -q "\"$class\"\$" || {
  echo "the window's class is not $class: $(xprop -id "$window" WM_CLASS)"
  exit 1
}
echo "the window's class is the desktop entry's"
