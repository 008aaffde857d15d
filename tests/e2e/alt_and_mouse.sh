#!/bin/bash
# End to end, with a window manager: a visit of the menu bar (Alt, or a menu
# opened and cancelled) followed by a click still checks the field being
# left; Alt with a letter types nothing; the formula editor reopens where the
# user moved it.
# Usage: alt_and_mouse.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_window_manager
start_program "$1"

# Clicks the middle of the main window's field designed at x, y in the client
# area, below the menu bar.
click_field() {
  local height
  height=$(xwininfo -id "$window" | sed -n 's/^ *Height: //p')
  xdotool mousemove --window "$window" --sync $(($1 + 28)) $((height - client_height + $2 + 10)) click 1
}

# Alt, then a click on the left tonometry: the right one is checked.
type_fields 540 600
xdotool type --delay 20 '15,5'
xdotool key alt
click_field 200 72
type_fields 15 20
expect_report 540 15 15.6 600 20 17.9
echo "Alt then a click: the refused right tonometry was caught"

# A menu opened and cancelled, then a click on the right result: computed.
click_field 200 72
xdotool key ctrl+a
xdotool type --delay 20 22
xdotool key --delay 100 alt+m Escape
click_field 96 120
expect_report 540 15 15.6 600 22 19.9
echo "a cancelled menu then a click: the calculation ran"

# Alt with a letter types nothing.
click_field 96 32
xdotool key ctrl+a
xdotool type --delay 20 530
xdotool key alt+t
click_field 200 72
xdotool key Tab
expect_report 530 15 16.1 600 22 19.9
echo "Alt+T typed nothing"

# The formula editor, moved through the window manager, reopens there.
position() { xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd,; }
open_editor
placed=$(position "$editor")
xdotool windowmove --sync "$editor" 40 50
# Once the window manager has moved it.
for _ in $(seq 50); do
  moved=$(position "$editor")
  [ "$moved" != "$placed" ] && break
  sleep 0.1
done
[ "$moved" != "$placed" ] || { echo "the window manager did not move the editor"; exit 1; }
xdotool key alt+F4
wait_focus "$window"
open_editor
reopened=$(position "$editor")
[ "$reopened" = "$moved" ] || { echo "the editor was left at $moved and reopened at $reopened"; exit 1; }
echo "the editor reopened where it was left ($moved)"
