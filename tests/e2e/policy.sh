#!/bin/bash
# End to end: the organisation's formula on Linux, in Tensival/managed.json
# in the system configuration folders ($XDG_CONFIG_DIRS, first first), over
# the user's own formula. The walk-through gives the mandatory formula's
# report; the editor shows it read-only and says who set it; a policy added
# while the program runs takes effect at once and empties the results; one
# that cannot be used is reported with its file and the next layer used; the
# user's own formula comes back once no policy is left; in English, the editor
# says who set or recommended the formula. A user without root can neither
# forge the mandatory formula nor escape it.
# Usage: policy.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

# Writes a formula file `$1` whose last piece is `$2`.
write_formula() {
  mkdir -p "$(dirname "$1")"
  printf '{"Calc0": "0.045*(554-", "Calc1": ")+", "Calc2": "%s"}\n' "$2" >"$1.new"
  mv "$1.new" "$1"
}

# Succeeds once the caption under the results shows the formula whose last
# piece is `$1`, in French or, with `$2` set to en, in English.
expect_caption() {
  local caption="Toc réelle=0.045*(554-pachymétrie)+tonomètrie$1"
  [ "${2:-fr}" = en ] && caption="Corrected IOP=0.045*(554-pachymetry)+tonometry$1"
  accessible_filter='=0\.045' expect_accessible label <<END
label	$caption		
END
}

start_session
start_accessibility_bus
start_window_manager
export XDG_CONFIG_DIRS=$session_dir/etc1:$session_dir/etc2
first=$session_dir/etc1/Tensival/managed.json
second=$session_dir/etc2/Tensival/managed.json
write_formula "$XDG_CONFIG_HOME/Tensival/Tensival.json" +3
write_formula "$second" +1
start_program "$1"

type_fields 540 600 15 20
expect_report 540 15 16.6 600 20 18.9
expect_caption +1
echo "the mandatory formula was used over the user's own"

open_editor
accessible_filter='organisation' expect_accessible label <<END
label	Formule fixée par votre organisation.		
END
xdotool type --delay 20 9
xdotool key --delay 100 alt+v alt+r alt+F4
wait_focus "$window"
expect_report 540 15 16.6 600 20 18.9
echo "the editor showed the mandatory formula read-only and said who set it"

# A policy in the first folder, made while the program runs (the folder did
# not exist).
write_formula "$first" +2
expect_caption +2
expect_fields 540 600 15 20 '' ''
expect_empty_clipboard
# From the right result, where the walk-through left the focus, to the first
# field.
xdotool key --delay 50 Return Return
type_fields 540 600 15 20
expect_report 540 15 17.6 600 20 19.9
echo "a policy added while the program ran took effect and emptied the results"

# One that cannot be used: reported with its file, and the next one used;
# mended while the box is open (a file written in two steps), it is used at
# once, and still when the box closes.
printf '{"Calc0": "(", "Calc1": "+", "Calc2": ""}\n' >"$first"
wait_message_box
for _ in $(seq 50); do
  found=$(timeout 10 /usr/bin/python3 "$accessible_script" label | grep -F "$first" || true)
  [ -n "$found" ] && break
  sleep 0.2
done
case $found in
  *"Formule illisible pour 'Calc0' dans $first"*"Tensival utilise à la place la formule fixée par votre organisation."*) ;;
  *) echo "the message box reads: $found"; exit 1 ;;
esac
expect_caption +1
write_formula "$first" +5
expect_caption +5
xdotool key Return
wait_focus "$window"
expect_caption +5
expect_fields 540 600 15 20 '' ''
xdotool key --delay 50 Return Return
type_fields 540 600 15 20
expect_report 540 15 20.6 600 20 22.9
echo "a policy that cannot be used was reported with its file and the next one used, until mended"

rm "$first" "$second"
expect_caption +3
xdotool key --delay 50 Return Return
type_fields 540 600 15 20
expect_report 540 15 18.6 600 20 20.9
echo "with no policy left, the user's own formula came back"

# The editor open while the mandatory formula is withdrawn: it shows the
# user's own formula, editable, at once; closed, the user's formula stays in
# use; opened again and confirmed, it stores the user's formula, not the
# organisation's.
write_formula "$second" +1
expect_caption +1
open_editor
accessible_filter='organisation|après la tonomètrie' expect_accessible label text <<END
text	Formule, après la tonomètrie		+1
label	Formule fixée par votre organisation.		
END
rm "$second"
accessible_filter='organisation|après la tonomètrie' expect_accessible label text <<END
text	Formule, après la tonomètrie		+3
END
xdotool key --delay 100 alt+F4
wait_focus "$window"
expect_caption +3
xdotool key --delay 50 Return Return
type_fields 540 600 15 20
expect_report 540 15 18.6 600 20 20.9
open_editor
xdotool key --delay 100 alt+v
wait_focus "$window"
grep -qF '"Calc2": "+3"' "$XDG_CONFIG_HOME/Tensival/Tensival.json" ||
  { echo "the store holds:"; cat "$XDG_CONFIG_HOME/Tensival/Tensival.json"; exit 1; }
echo "the editor followed the withdrawal of the mandatory formula, and stored the user's own"

# In English, the editor says so in English, and a recommended formula is
# named as such.
stop_program
write_formula "$second" +1
write_formula "$session_dir/etc1/Tensival/recommended.json" +4
rm "$XDG_CONFIG_HOME/Tensival/Tensival.json"
LANGUAGE=en start_program "$1"
open_editor "alt+m f" "Calculation formula"
accessible_filter='organisation' expect_accessible label <<END
label	Formula set by your organisation.		
END
xdotool key --delay 100 alt+F4
wait_focus "$window"
rm "$second"
expect_caption +4 en
open_editor "alt+m f" "Calculation formula"
accessible_filter='organisation' expect_accessible label <<END
label	Formula recommended by your organisation.		
END
echo "in English, the editor named the mandatory, then the recommended formula"

# A user without root can neither forge the organisation's formula nor
# escape it: the one in /etc/xdg counts though XDG_CONFIG_DIRS leaves it out,
# before a managed.json of theirs in a folder of theirs named there; where
# /etc/xdg holds none, theirs is refused and said so, and their own formula
# used. /etc/xdg is the test's own folder there, mounted over it in a mount
# namespace of the program's own, where one can be made.
stop_program
user_dir=$session_dir/nobody
write_formula "$user_dir/xdg/Tensival/managed.json" +7
write_formula "$user_dir/config/Tensival/Tensival.json" +3
mkdir -p "$user_dir/runtime"
chown -R nobody:nogroup "$user_dir"
chmod 755 "$session_dir" "$user_dir"
chmod 700 "$user_dir/runtime"
install -m 755 "$1" "$session_dir/tensival"
organisation=$session_dir/organisation
write_formula "$organisation/Tensival/managed.json" +1
chmod -R go-w "$organisation"
chmod 755 "$organisation"
# Runs the program as nobody, with the system configuration folders `$1`,
# through the command that follows, if any; the program keeps the process,
# whose id the session's helpers follow.
as_nobody() {
  local folders=$1
  shift
  exec "$@" setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -u DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_DIRS="$folders" \
    XDG_CONFIG_HOME="$user_dir/config" XDG_RUNTIME_DIR="$user_dir/runtime" HOME="$user_dir" \
    "$session_dir/tensival"
}
private_etc_xdg=(unshare --mount --propagation private
  sh -c 'mount --bind "$0" /etc/xdg && exec "$@"' "$organisation")
if unshare --mount --propagation private true 2>/dev/null; then
  start_program as_nobody "$user_dir/xdg" "${private_etc_xdg[@]}"
  type_fields 540 600 15 20
  expect_report 540 15 16.6 600 20 18.9
  stop_program
  echo "/etc/xdg was read first whatever XDG_CONFIG_DIRS said"
fi
start_program_past_message as_nobody "$user_dir/xdg"
type_fields 540 600 15 20
expect_report 540 15 18.6 600 20 20.9
echo "a user's own managed.json was refused and said so"

# A folder that root owns but the organisation did not choose (a mounted
# stick gives a user one), named in XDG_CONFIG_DIRS: its managed.json counts
# only where /etc/xdg holds none.
stop_program
stick=$session_dir/stick
write_formula "$stick/Tensival/managed.json" +9
chmod -R go-w "$stick"
chmod 755 "$stick" "$stick/Tensival"
if unshare --mount --propagation private true 2>/dev/null; then
  start_program as_nobody "$stick" "${private_etc_xdg[@]}"
  type_fields 540 600 15 20
  expect_report 540 15 16.6 600 20 18.9
  stop_program
  echo "/etc/xdg came before a root-owned folder that XDG_CONFIG_DIRS named first"
fi
if [ ! -e /etc/xdg/Tensival/managed.json ]; then
  start_program as_nobody "$stick"
  type_fields 540 600 15 20
  expect_report 540 15 24.6 600 20 26.9
  echo "the root-owned folder's formula counted where /etc/xdg held none"
fi
