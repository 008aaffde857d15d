#!/bin/bash
# End to end on Windows, under Wine: the portable copy, unpacked into the
# user's own folder as a user without administrator rights would, runs from
# there, computes and copies the report (in English on an English Windows),
# and writes nothing beside itself; a stored formula that would join the two
# measurements is reported at start-up and not used.
# Usage: windows_portable.sh ZIP
set -euo pipefail
source "$(dirname "$0")/session.sh"

zip=$(realpath "$1")
start_wine_session
home=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
(cd "$home" && cmake -E tar xf "$zip")
folder=$home/$(basename "$zip" .zip)
[ -f "$folder/tensival.exe" ] || { echo "the zip holds no $(basename "$folder")/tensival.exe"; exit 1; }
before=$(cd "$folder" && find . | sort)

start_program wine_in fr_FR.UTF-8 "$folder/tensival.exe"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
stop_program
echo "the portable copy computed and copied the report"

# On an English Windows the program and its report are in English.
start_program wine_in en_US.UTF-8 "$folder/tensival.exe"
type_fields 540 600 15 20
report_language=en expect_report 540 15 15.6 600 20 17.9
stop_program
echo "on an English Windows it copied the English report"

# A stored formula whose second piece is empty would join the measurements
# into one number: it is reported at start-up, before the main window opens,
# and the built-in formula is used.
for value in "Calc0 0.045*(554-" "Calc1 " "Calc2 "; do
  "$wine_run" reg add 'HKCU\Software\Tensival' /v "${value%% *}" /t REG_SZ /d "${value#* }" /f >/dev/null
done
QT_QPA_PLATFORM=windows wine_in fr_FR.UTF-8 "$folder/tensival.exe" 2>"$session_dir/program.log" &
program_pid=$!
box=$(find_window 30 --onlyvisible --all --pid "$program_pid" --name '^Tensival$')
[ -n "$box" ] || { echo "no message at start-up"; exit 1; }
xdotool windowfocus --sync "$box"
wait_focus "$box"
xdotool key Return
for _ in $(seq 100); do
  window=$(search_windows --onlyvisible --all --pid "$program_pid" --name '^Tensival$' |
    grep -vx "$box" | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not open after the message"; exit 1; }
xdotool windowfocus --sync "$window"
wait_focus "$window"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
stop_program
echo "an empty second piece in the registry was reported, and the built-in formula used"

after=$(cd "$folder" && find . | sort)
[ "$before" = "$after" ] || { echo "the program wrote beside itself:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "it wrote nothing beside itself"
