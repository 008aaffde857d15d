#!/bin/bash
# End to end, with a window manager and real keys: what the program shows
# and copies always comes from the fields as they stand. Opening and closing
# the formula editor keeps the formula in use; Alt+F4 with a refused piece
# keeps the editor open; a fault on the left eye leaves its result empty and
# takes the previous report off the clipboard; a screen reader reads the
# formula caption as it is shown; an eye with an empty measurement gets no
# result, whatever the formula, and the report is still copied; a formula
# typed with a character the evaluator cannot read, or with a group that a
# measurement's digit would close, is not accepted; the report carries the
# mark that keeps it out of clipboard histories, and a result selected with
# the mouse leaves the primary selection with the results.
# Usage: nothing_stale.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_accessibility_bus
start_window_manager
mkdir -p "$XDG_CONFIG_HOME/Tensival"
printf '{"Calc0": "0.045*(554-", "Calc1": ")+", "Calc2": "+1"}' >"$XDG_CONFIG_HOME/Tensival/Tensival.json"
# A key for the typographic minus, as a keyboard layout with one has it:
# xdotool would otherwise map a spare key just for the keystroke, which the
# program may read before it has learnt the new mapping.
spare=$(xmodmap -pke | awk 'NF == 3 && $2 > 200 && !found { print $2; found = 1 }')
xmodmap -e "keycode $spare = U2212"
start_program "$1"

# Succeeds once a screen reader reads the caption as `$1`.
expect_caption() {
  accessible_filter='^label	Toc réelle=' expect_accessible label <<END
label	$1		
END
}

expect_caption 'Toc réelle=0.045*(554-pachymétrie)+tonomètrie+1'
open_editor
xdotool key alt+F4
wait_focus "$window"
# Back in the first field, its "0" still selected: typing replaces it.
type_fields 540 600 15 20
expect_report 540 15 16.6 600 20 18.9
echo "opening and closing the editor kept the formula in use"

# The right tonometry emptied: the right formula would read
# "0.045*(554-540)++1", a number without it.
xdotool key --delay 50 Up Up BackSpace Return Return
expect_report 540 '' '' 600 20 18.9
accessible_filter='^text	Tension réelle' expect_accessible text <<END
text	Tension réelle calculée, œil droit, en millimètres de mercure	Mesure manquante : le résultat ne peut pas être calculé.	
text	Tension réelle calculée, œil gauche, en millimètres de mercure		18.9
END
echo "an empty measurement left its eye without a result, and the report was copied"

open_editor
xdotool key ctrl+a
xdotool type --delay 20 '0,045*(554-'
xdotool key alt+F4
wait_message_box
xdotool key Return
wait_focus "$editor"
# The refused piece is gone and its field has the keyboard: what is typed
# now is the whole piece.
xdotool type --delay 20 '1/('
xdotool key Tab
xdotool type --delay 20 -- '-700)*0+'
xdotool key Tab BackSpace alt+F4
wait_focus "$window"
expect_caption 'Toc réelle=1/(pachymétrie-700)*0+tonomètrie'
echo "Alt+F4 held the refused piece; the caption reads as it shows"

# From the right result, where the walk-through left the focus, to the
# first field; then two patients, the second dividing by zero on the left.
xdotool key --delay 50 Return Return
type_fields 540 540 15 20
expect_report 540 15 15.0 540 20 20.0
xdotool key --delay 50 Return Return
type_fields 540 700 16
xdotool type --delay 20 21
xdotool key Return
wait_message_box
left=$(read_clipboard)
[ -z "$left" ] || { echo "after the fault the clipboard still holds:"; echo "$left"; exit 1; }
xdotool key Return
wait_focus "$window"
expect_accessible text <<END
text	Pachymétrie, œil droit	en micromètres	540
text	Pachymétrie, œil gauche	en micromètres	700
text	Tonométrie, œil droit	en millimètres de mercure	16
text	Tonométrie, œil gauche	en millimètres de mercure	21
text	Tension réelle calculée, œil droit, en millimètres de mercure		16.0
text	Tension réelle calculée, œil gauche, en millimètres de mercure		
END
echo "a fault on the left eye left no earlier result and no earlier report"

# The typographic minus, as a formula copied from a document writes it.
open_editor
xdotool key shift+Tab shift+Tab
xdotool type --delay 20 '0.045*(554−'
accessible_filter='avant la pachymétrie' expect_accessible text <<END
text	Formule, avant la pachymétrie		0.045*(554−
END
xdotool key alt+v
wait_message_box
xdotool key Return
wait_focus "$editor"
# The focus is back in the piece to correct.
xdotool key ctrl+a
xdotool type --delay 20 '0.045*(554-'
xdotool key alt+F4
wait_focus "$window"
expect_caption 'Toc réelle=0.045*(554-pachymétrie-700)*0+tonomètrie'
echo "a formula the evaluator cannot read to the end was refused, and the editor stayed open"

# A group that the tonometry's first digit would close: the tonometry would
# be ignored. Refused, naming why, and the focus is in the piece to correct.
open_editor
xdotool key Tab
xdotool type --delay 20 ')+(((0)'
xdotool key alt+v
wait_message_box
accessible_filter='^label	Une parenthèse' expect_accessible label <<END
label	Une parenthèse n'est pas fermée avant la tonomètrie : fermez-la par « ) » ou retirez-la.		
END
xdotool key Return
wait_focus "$editor"
accessible_filter='entre la pachymétrie' expect_accessible text <<END
text	Formule, entre la pachymétrie et la tonomètrie		)+(((0)
END
xdotool key ctrl+a
xdotool type --delay 20 ')+'
xdotool key alt+v
wait_focus "$window"
expect_caption 'Toc réelle=0.045*(554-pachymétrie)+tonomètrie'
xdotool key --delay 50 Return Return
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "a group closed by a measurement's digit was refused; the corrected formula was used"

# The report is patient data: beside its text it carries the mark that
# clipboard managers read to keep no copy in their history, and a paste still
# gives the report itself.
targets=$(timeout 2 xclip -o -selection clipboard -t TARGETS)
grep -qx 'x-kde-passwordManagerHint' <<<"$targets" ||
  { echo "the report is offered as:"; echo "$targets"; exit 1; }
hint=$(timeout 2 xclip -o -selection clipboard -t x-kde-passwordManagerHint)
[ "$hint" = secret ] || { echo "the clipboard managers' mark reads: $hint"; exit 1; }
expect_report 540 15 15.6 600 20 17.9
echo "the report was marked for clipboard managers to keep no copy"

# A result selected with the mouse is in the primary selection: once the
# results are discarded, a middle click no longer pastes it into the record.
primary() {
  local clipboard_reader=(xclip -o -selection primary -t UTF8_STRING)
  read_clipboard
}
centre=$(timeout 10 /usr/bin/python3 "$(dirname "$0")/extents.py" \
  'Tension réelle calculée, œil droit, en millimètres de mercure')
[ -n "$centre" ] || { echo "a screen reader did not find the right result"; exit 1; }
xdotool mousemove $centre click --repeat 2 --delay 100 1
# A double click selects a word of "15.6".
selected=
for _ in $(seq 50); do
  selected=$(primary)
  [ -n "$selected" ] && [[ 15.6 == *"$selected"* ]] && break
  sleep 0.2
done
[ -n "$selected" ] && [[ 15.6 == *"$selected"* ]] ||
  { echo "the primary selection holds: $selected"; exit 1; }
xdotool key ctrl+n
for _ in $(seq 50); do
  [ -z "$(primary)" ] && break
  sleep 0.2
done
[ -z "$(primary)" ] || { echo "after a new patient, a middle click pastes: $(primary)"; exit 1; }
echo "a result selected with the mouse left the primary selection with the results"
