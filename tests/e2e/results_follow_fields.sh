#!/bin/bash
# End to end, with a window manager, real keys and a real drag from another
# X client: the results on screen and the report on the clipboard always come
# from the fields as they stand. An edit after a calculation empties both
# results and takes the report off the clipboard, until leaving the left
# tonometry computes them again; the results take no typing; a drop that
# would make a measurement more than digits is refused; "Nouveau patient"
# (Ctrl+N, or Alt+M then N) starts over without computing anything, and
# takes the report off the clipboard even when another client (a clipboard
# manager) serves it, but leaves another client's own text.
# Usage: results_follow_fields.sh PROGRAM DRAG_SOURCE
set -euo pipefail
source "$(dirname "$0")/session.sh"
drag_source=$2

# Drags `$1` from another X client and drops it near the right end of the
# main window's field designed at `$2`, `$3` (57 wide) in the client area,
# below the menu bar; prints what the drag source saw: "copy" or "refused"
# when the main window answered the drag, "never arrived" when it did not.
# Each move waits for the main window's answer, so the button is released
# only once the field has answered the drag at the drop's place.
# The main window then has the keyboard again, its focus where it was.
drop_text() {
  local source_pid source height x y step answers outcome=''
  "$drag_source" "$1" >"$session_dir/drop" 2>/dev/null &
  source_pid=$!
  source=$(find_window 10 --onlyvisible --pid "$source_pid" --name '^drag source$')
  [ -n "$source" ] || { echo "the drag source did not appear" >&2; return 1; }
  xdotool mousemove --window "$source" --sync 30 30 mousedown 1
  xdotool mousemove --window "$source" --sync 50 40
  height=$(xwininfo -id "$window" | sed -n 's/^ *Height: //p')
  x=$(($2 + 57 - 10))
  y=$((height - client_height + $3 + 10))
  # Several steps, as a hand moves.
  for step in 3 2 1 0; do
    answers=$(grep -c "^answer $window " "$session_dir/drop" || true)
    xdotool mousemove --window "$window" --sync $((x - step * 15)) $((y + step * 10))
    wait_answer "$answers" || { outcome='never arrived'; break; }
  done
  xdotool mouseup 1
  wait "$source_pid" || true
  [ -n "$outcome" ] || outcome=$(grep -v '^answer ' "$session_dir/drop")
  echo "$outcome"
  # The drag source took the keyboard when it was clicked.
  xdotool windowactivate --sync "$window" 2>/dev/null
  wait_focus "$window" >&2
}

# Waits until the main window has answered the drag more than `$1` times;
# fails after 5 seconds.
wait_answer() {
  for _ in $(seq 50); do
    [ "$(grep -c "^answer $window " "$session_dir/drop")" -le "$1" ] || return 0
    sleep 0.1
  done
  return 1
}

# Waits until xclip serves the clipboard rather than the program, which
# offers MIME types among its targets; fails after 5 seconds.
wait_served_elsewhere() {
  for _ in $(seq 50); do
    xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q '^text/plain' || return 0
    sleep 0.1
  done
  echo "xclip did not take the clipboard over"
  return 1
}

start_session
start_accessibility_bus
start_window_manager
start_program "$1"

type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
# The walk-through leaves the focus in the right result, its text selected.
xdotool type --delay 20 99
expect_fields 540 600 15 20 15.6 17.9
expect_report 540 15 15.6 600 20 17.9
echo "typing into the right result changed nothing"

# Back to the right tonometry (leaving the left one computes again), then a
# new right tonometry.
xdotool key --delay 50 shift+Tab shift+Tab ctrl+a
xdotool type --delay 20 9
expect_fields 540 600 9 20 '' ''
expect_empty_clipboard
echo "an edit of the right tonometry emptied both results and the clipboard"
xdotool key --delay 50 Return Return
expect_fields 540 600 9 20 9.6 17.9
expect_report 540 9 9.6 600 20 17.9
echo "leaving the left tonometry computed both eyes again"

# The focus is in the right result; drops go to the right pachymetry.
outcome=$(drop_text x 96 32)
[ "$outcome" = refused ] || { echo "a letter dropped after a measurement was $outcome"; exit 1; }
expect_fields 540 600 9 20 9.6 17.9
expect_report 540 9 9.6 600 20 17.9
echo "a letter dropped after the right pachymetry was refused"
outcome=$(drop_text $'0\r\n' 96 32)
[ "$outcome" = copy ] || { echo "digits dropped after a measurement were $outcome"; exit 1; }
expect_fields 5400 600 9 20 '' ''
expect_empty_clipboard
# Round to the left tonometry, and out of it.
xdotool key --delay 50 Return Return Return Return Return Return
expect_report 5400 9 -209.1 600 20 17.9
echo "digits dropped with a line end were taken without it, and emptied the results"

# The next patient, with the keyboard shortcut, then with the menu's letter,
# each time from the left tonometry just typed.
xdotool key --delay 50 Return Return
type_fields 560 610 16
xdotool type --delay 20 21
xdotool key ctrl+n
expect_fields 0 0 0 0 '' ''
expect_empty_clipboard
type_fields 560 610 16 21
expect_report 560 16 15.7 610 21 18.5
echo "Ctrl+N started over, and the next patient was computed"
xdotool key --delay 50 Return Return
type_fields 540 600 15
xdotool type --delay 20 20
xdotool key --delay 100 alt+m n
expect_fields 0 0 0 0 '' ''
expect_empty_clipboard
xdotool type --delay 20 545
expect_fields 545 0 0 0 '' ''
echo "Alt+M, N started over, the focus in the right pachymetry"

# A clipboard manager takes the clipboard over right after a copy, serving
# the same text: the report leaves the clipboard all the same.
xdotool key Return
type_fields 600 15 20
expect_report 545 15 15.4 600 20 17.9
"${clipboard_reader[@]}" | xclip -i -selection clipboard -t UTF8_STRING
wait_served_elsewhere
xdotool key ctrl+n
expect_fields 0 0 0 0 '' ''
expect_empty_clipboard
echo "the report served by another client left the clipboard with the next patient"
# Text that another client serves is not the report: it stays.
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
printf 'autre texte' | xclip -i -selection clipboard -t UTF8_STRING
wait_served_elsewhere
xdotool key ctrl+n
expect_fields 0 0 0 0 '' ''
[ "$("${clipboard_reader[@]}")" = "autre texte" ] ||
  { echo "the other client's text was taken off the clipboard"; exit 1; }
echo "another client's text stayed on the clipboard"
