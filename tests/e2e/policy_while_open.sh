#!/bin/bash
# End to end, with a window manager and real keys: the organisation's formula
# changing while the formula editor or a message is open. Arriving while the
# user has retyped a piece, the mandatory formula shows whole in the editor,
# which Alt+F4 then closes, and the next calculation uses it; broken while a
# calculation's fault or the editor's refusal is on screen, its failure is
# told once that message is answered, never in a second box over it.
# Usage: policy_while_open.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_accessibility_bus
start_window_manager
export XDG_CONFIG_DIRS=$session_dir/etc
managed=$session_dir/etc/Tensival/managed.json
mkdir -p "$(dirname "$managed")" "$XDG_CONFIG_HOME/Tensival"
printf '{"Calc0": "0.045*(554-", "Calc1": ")+", "Calc2": "+3"}\n' \
  >"$XDG_CONFIG_HOME/Tensival/Tensival.json"

# Writes the organisation's mandatory formula `$1` `$2` `$3` in one step.
write_mandatory() {
  printf '{"Calc0": "%s", "Calc1": "%s", "Calc2": "%s"}\n' "$1" "$2" "$3" >"$managed.new"
  mv "$managed.new" "$managed"
}

# Succeeds once the caption under the results shows the formula `$1`.
expect_caption() {
  accessible_filter='^label	Toc réelle=' expect_accessible label <<END
label	Toc réelle=$1		
END
}

# Prints how many windows named Tensival the program shows: its main window
# and its message boxes.
tensival_windows() {
  search_windows --onlyvisible --all --pid "$program_pid" --name '^Tensival$' | wc -l
}

# Fails if a second message box opens over the one on screen within
# 2 seconds, `$1` windows named Tensival being the most there may be.
expect_no_box_over_box() {
  for _ in $(seq 20); do
    [ "$(tensival_windows)" -le "$1" ] || { echo "a second message box opened over the first"; return 1; }
    sleep 0.1
  done
}

# Answers the message box `$1` with Enter, then waits for the next one and
# succeeds once a screen reader finds the policy file named in its text; sets
# `box`.
expect_failure_after() {
  local answered=$1 found=
  xdotool key Return
  for _ in $(seq 100); do
    box=$(search_windows --onlyvisible --all --pid "$program_pid" --name '^Tensival$' |
      grep -vx -e "$window" -e "$answered" | head -1 || true)
    [ -n "$box" ] && wait_focus "$box" && break
    sleep 0.1
  done
  [ -n "$box" ] || { echo "the policy's failure was not told after the first message"; return 1; }
  for _ in $(seq 50); do
    found=$("${as_session_user[@]}" timeout 10 /usr/bin/python3 "$accessible_script" label |
      grep -F "$managed" || true)
    [ -n "$found" ] && return 0
    sleep 0.2
  done
  echo "the second message does not name $managed"
  return 1
}

start_program "$1"
expect_caption '0.045*(554-pachymétrie)+tonomètrie+3'

# The first piece retyped as it was, then the organisation's formula: the
# editor shows it whole, says what it replaced, and closes.
open_editor
xdotool key ctrl+a
xdotool type --delay 20 '0.045*(554-'
write_mandatory '1*' '+' ''
accessible_filter='avant la pachymétrie|a changé' expect_accessible label text <<END
text	Formule, avant la pachymétrie		1*
label	La formule a changé : ce que vous aviez saisi sans le valider a été remplacé.		
END
xdotool key alt+F4
wait_focus "$window"
type_fields 540 600 15 20
expect_report 540 15 555.0 600 20 620.0
echo "the mandatory formula arriving over a retyped piece showed whole, and Alt+F4 closed the editor"

# A calculation's fault on screen when the organisation's file breaks: the
# formula in force follows at once, and the failure is told after the fault.
write_mandatory '1/(541-' ')+' ''
expect_caption '1/(541-pachymétrie)+tonomètrie'
xdotool key --delay 50 Return Return
type_fields 541 600 15 20
wait_message_box
fault_box=$box
printf '{"Calc0": "(", "Calc1": "+", "Calc2": ""}\n' >"$managed"
expect_caption '0.045*(554-pachymétrie)+tonomètrie+3'
expect_no_box_over_box 2
expect_failure_after "$fault_box"
xdotool key Return
wait_focus "$window"
echo "a failure found while a fault was on screen was told after it"

# The editor refusing to close, its message on screen, when the file breaks
# otherwise.
open_editor
xdotool key ctrl+a
xdotool type --delay 20 '(('
xdotool key alt+F4
wait_message_box
refusal_box=$box
printf '{"Calc0": "1*", "Calc1": ")", "Calc2": ""}\n' >"$managed"
expect_no_box_over_box 2
expect_failure_after "$refusal_box"
xdotool key Return
wait_focus "$editor"
xdotool key ctrl+a
xdotool type --delay 20 '0.045*(554-'
xdotool key alt+F4
wait_focus "$window"
echo "a failure found while the editor's refusal was on screen was told after it"
