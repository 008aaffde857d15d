#!/bin/bash
# End to end: what a screen reader reads of the results, through AT-SPI, for
# usual measurements (nothing) and for two typing errors (the hints of each
# eye); a click on a warning mark shows its hints. The report stays the same.
# The results offer assistive technology no way to change them; a refused
# measurement says why, and a screen reader is told last of the refused field.
# Usage: hints.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

pachymetry='Pachymétrie inhabituelle (hors de 450 à 650 µm) : vérifiez la mesure ; la correction y est peu fiable.'
tonometry='Tonométrie inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure.'
impossible='Résultat impossible : vérifiez les mesures et la formule.'
improbable='Tension calculée improbable (plus de 80 mm Hg) : vérifiez la formule.'
correction="Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la formule et les mesures."
right='Tension réelle calculée, œil droit, en millimètres de mercure'
left='Tension réelle calculée, œil gauche, en millimètres de mercure'

# What the checks below look at: the two results, the marks and tooltips.
accessible_filter="$right|$left|tool tip|Avertissement"

start_session
start_accessibility_bus
start_program "$1"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
expect_accessible text "push button" <<END
text	$right		15.6
text	$left		17.9
END
echo "usual measurements: no hint"

# As a screen reader or a dictation tool would: the results take no edit,
# and what enters a measurement follows the paste rule.
assistive_edit() {
  "${as_session_user[@]}" timeout 10 /usr/bin/python3 "$(dirname "$0")/assistive_edit.py" "$@"
}
expect_edit() {
  local outcome
  outcome=$(assistive_edit "${@:2}")
  [ "$outcome" = "$1" ] || { echo "assistive edit ${*:2}: $outcome, not $1"; exit 1; }
}
expect_edit "-	read-only	no interface" "$right" set 99.9
expect_edit "-	read-only	no interface" "$left" insert 1
expect_accessible text "push button" <<END
text	$right		15.6
text	$left		17.9
END
expect_report 540 15 15.6 600 20 17.9
echo "the results offer assistive technology no way to change them"

# A cell copied from a spreadsheet, pasted by an assistive tool: its first
# line, trimmed, as Ctrl+V takes it; letters change nothing, as in a drop
# (Qt answers every such call as taken: the fields say what it did).
expect_edit "editable	-	accepted" "Pachymétrie, œil droit" set ""
printf ' 560\r\n15\r\n' | xclip -i -selection clipboard -t UTF8_STRING
expect_edit "editable	-	accepted" "Pachymétrie, œil droit" paste
expect_fields 560 600 15 20 "" ""
expect_edit "editable	-	accepted" "Pachymétrie, œil droit" insert "5O"
expect_fields 560 600 15 20 "" ""
echo "an assistive tool's paste into a measurement follows the paste rule"

stop_program
start_program "$1"
type_fields 5400 600 15 150
expect_report 5400 15 -203.1 600 150 147.9
expect_accessible text "push button" <<END
text	$right	$pachymetry\\n$impossible\\n$correction	-203.1
text	$left	$tonometry\\n$improbable	147.9
push button	Avertissement	$pachymetry\\n$impossible\\n$correction	
push button	Avertissement	$tonometry\\n$improbable	
push button	Avertissement	$pachymetry	
push button	Avertissement	$tonometry	
END
echo "a pachymetry and a tonometry typed wrong: each eye is flagged, and each measurement"

# The left eye's mark sits on the top-right corner of its field, designed at
# 200, 120 and 57 wide in the client area, below the menu bar.
height=$(xwininfo -id "$window" | sed -n 's/^ *Height: //p')
xdotool mousemove --window "$window" --sync $((200 + 57)) $((height - client_height + 120)) click 1
expect_accessible "tool tip" <<END
tool tip	$tonometry\\n$improbable		
END
echo "pointing at the left eye's mark and clicking it shows its hint"

# A refused measurement says so without a box: a screen reader reads why,
# until the field is typed into again.
stop_program
start_program "$1"
xdotool type --delay 20 54a
xdotool key Return
accessible_filter='^text	Pachymétrie, œil droit' expect_accessible text <<END
text	Pachymétrie, œil droit	Chiffres uniquement	0
END
xdotool type --delay 20 540
accessible_filter='^text	Pachymétrie, œil droit' expect_accessible text <<END
text	Pachymétrie, œil droit	en micromètres	540
END
echo "a refused measurement's reason was read by a screen reader, and went with the next typing"

# After a refusal, a screen reader is told last of the field the keyboard is
# in, so that it reads the field and its mark, not the field after it; at
# the calculation, of the measurement refused then. One listener, as a
# screen reader is, hears the whole exchange.
focus_told=$session_dir/focus
start_event_listener "$focus_told"

# Succeeds once the last object a screen reader is told has the focus, after
# `$2` is typed and Enter pressed, is named `$1`: the last once something was
# told and then nothing more for two seconds.
expect_focus_told_after() {
  local name=$1 before count last_count=-1 quiet=0
  before=$(grep -c '^focused' "$focus_told" || true)
  xdotool type --delay 20 "$2"
  xdotool key Return
  for _ in $(seq 200); do
    count=$(grep -c '^focused' "$focus_told" || true)
    if [ "$count" -gt "$before" ] && [ "$count" -eq "$last_count" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 20 ] && break
    else
      quiet=0
    fi
    last_count=$count
    sleep 0.1
  done
  [ "$(grep '^focused' "$focus_told" | tail -1)" = "focused	$name" ] ||
    { echo "after $2 and Enter a screen reader was told of the focus:"; tail -n +"$((before + 2))" "$focus_told"; return 1; }
}
xdotool key ctrl+a
expect_focus_told_after 'Pachymétrie, œil droit' abc
xdotool key ctrl+a
xdotool type --delay 20 540
xdotool key --delay 20 Return
xdotool type --delay 20 600
xdotool key --delay 20 Return
xdotool type --delay 20 15
xdotool key --delay 20 Return
expect_focus_told_after 'Tonométrie, œil gauche' 2x
echo "after a refusal, a screen reader was told last of the refused field"
