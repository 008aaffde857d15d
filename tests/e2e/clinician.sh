#!/bin/bash
# End to end, with a window manager and real keys, as a clinician works:
# --help and --version answer without a display; a line says when the
# report was copied, and when it was withdrawn, and a screen reader is told;
# the hints show as text, and a measurement out of its usual band is marked;
# an eye left at "0" gets no number in the report; the menu command copies
# the report again after another program took the clipboard; Ctrl+Q quits;
# the window opens where it was closed; the copy line in English.
# Usage: clinician.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

for option in --help --version; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 5 "$1" "$option") ||
    { echo "tensival $option failed without a display: $out"; exit 1; }
  case $option:$out in
    --help:*--help*--version*) ;;
    --version:"tensival "[0-9]*.[0-9]*.[0-9]*) ;;
    *) echo "tensival $option printed: $out"; exit 1 ;;
  esac
done
echo "--help and --version answered without a display"

start_session
start_accessibility_bus
start_window_manager
told=$session_dir/told
start_event_listener "$told"
start_program "$1"

# Succeeds once a screen reader finds the showing label `$1`, matched as an
# extended regular expression on its whole line.
expect_label() {
  local found
  for _ in $(seq 50); do
    found=$("${as_session_user[@]}" timeout 10 /usr/bin/python3 "$accessible_script" label)
    grep -qE "^label	$1	" <<<"$found" && return 0
    sleep 0.2
  done
  echo "no showing label reads \"$1\"; a screen reader finds:"
  echo "$found"
  return 1
}

# Succeeds once a screen reader was told of the name `$1` (an extended
# regular expression), as a change.
expect_told_name() {
  for _ in $(seq 50); do
    grep -qE "^named	$1\$" "$told" && return 0
    sleep 0.2
  done
  echo "a screen reader was not told \"$1\"; it was told:"
  cat "$told"
  return 1
}

copied='Compte rendu copié dans le presse-papiers à [0-2][0-9]:[0-5][0-9]'
withdrawn='Compte rendu retiré du presse-papiers'
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
expect_label "$copied"
expect_told_name "$copied"
xdotool key --delay 50 Up
xdotool type --delay 20 1
expect_empty_clipboard
expect_label "$withdrawn"
expect_told_name "$withdrawn"
echo "a line said the report was copied, and then withdrawn, and a screen reader was told"

# A right pachymetry of 300: the hint as text, and the field marked.
hint='Pachymétrie inhabituelle \(hors de 450 à 650 µm\) : vérifiez la mesure ; la correction y est peu fiable\.'
xdotool key --delay 50 ctrl+n
type_fields 300 600 15 20
expect_label "$hint.*"
accessible_filter='^text	Pachymétrie, œil droit' expect_accessible text <<END
text	Pachymétrie, œil droit	$(sed 's/\\//g' <<<"$hint")	300
END
echo "an unusual pachymetry was shown as text, and its field marked"

# A refused entry says so as text.
xdotool key --delay 50 ctrl+n
xdotool type --delay 20 abc
xdotool key Return
expect_label 'Chiffres uniquement'
echo "a refused entry said « Chiffres uniquement » as text"

# The right eye only: the left one, left at "0", has no number; a refused
# right tonometry, put back to "0", leaves the right eye without one.
xdotool key --delay 50 ctrl+n
type_fields 540 0 15 0
expect_report 540 15 15.6 0 0 ''
xdotool key --delay 50 ctrl+n
type_fields 540 600 abc
xdotool key Return
type_fields 20
expect_report 540 0 '' 600 20 17.9
echo "an eye left at 0, or refused back to it, had no number in the report"

# Another program takes the clipboard; the menu command, by its keys, and
# as a screen reader's action, copies the report of the fields again.
printf 'autre programme' | xclip -selection clipboard
xdotool key ctrl+shift+c
expect_report 540 0 '' 600 20 17.9
printf 'autre programme' | xclip -selection clipboard
"${as_session_user[@]}" timeout 10 /usr/bin/python3 "$(dirname "$0")/accessible_action.py" \
  "menu item" "Copier le compte rendu"
expect_report 540 0 '' 600 20 17.9
echo "the menu command copied the report again, by its keys and by a screen reader's action"

# Moved, then quit with Ctrl+Q: the next start opens where it was left.
xdotool windowmove --sync "$window" 300 200
eval "$(xdotool getwindowgeometry --shell "$window")"
left_x=$X left_y=$Y
xdotool key ctrl+q
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$program_pid" 2>/dev/null || { echo "Ctrl+Q did not end the program"; exit 1; }
echo "Ctrl+Q ended the program"
start_program "$1"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$((X - left_x))" -le 10 ] && [ "$((left_x - X))" -le 10 ] &&
  [ "$((Y - left_y))" -le 10 ] && [ "$((left_y - Y))" -le 10 ] ||
  { echo "moved to $left_x,$left_y and closed, the window opened at $X,$Y"; exit 1; }
echo "the window opened where it was closed, at $X,$Y"

stop_program
LANGUAGE=en start_program "$1"
type_fields 540 600 15 20
expect_label 'Report copied to the clipboard at [0-2][0-9]:[0-5][0-9]'
echo "in English, the line said the report was copied"
