#!/bin/bash
# End to end on Windows, under Wine: the portable copy, unpacked into the
# user's own folder as a user without administrator rights would, runs from
# there, computes and copies the report (in English on an English Windows),
# and writes nothing beside itself; its report is marked for clipboard
# histories to keep no copy; a stored formula that would join the two
# measurements is reported at start-up and not used; help the shell cannot
# open is reported with the system's reason.
# Usage: windows_portable.sh ZIP CLIPBOARD_FORMATS
set -euo pipefail
source "$(dirname "$0")/session.sh"

zip=$(realpath "$1")
clipboard_formats=$(realpath "$2")
start_wine_session
home=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
(cd "$home" && cmake -E tar xf "$zip")
folder=$home/$(basename "$zip" .zip)
[ -f "$folder/tensival.exe" ] || { echo "the zip holds no $(basename "$folder")/tensival.exe"; exit 1; }
before=$(cd "$folder" && find . | sort)

start_program wine_in fr_FR.UTF-8 "$folder/tensival.exe"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "the portable copy computed and copied the report"
# Patient data: the clipboard history, the cloud clipboard and clipboard
# monitors are told to keep no copy.
formats=$("$wine_run" "$clipboard_formats" | tr -d '\r')
for expected in ExcludeClipboardContentFromMonitorProcessing CanIncludeInClipboardHistory \
  CanUploadToCloudClipboard; do
  grep -qx "$expected	00000000" <<<"$formats" ||
    { echo "no $expected holding 0 beside the report; the clipboard holds:"; echo "$formats"; exit 1; }
done
stop_program
echo "the report was marked for clipboard histories and the cloud clipboard to keep no copy"

# On an English Windows the program and its report are in English.
start_program wine_in en_US.UTF-8 "$folder/tensival.exe"
type_fields 540 600 15 20
report_language=en expect_report 540 15 15.6 600 20 17.9
stop_program
echo "on an English Windows it copied the English report"

# A copy unpacked deeper than the shell can open a file: F1 says so with
# Windows' own reason, read off the box with Ctrl+C as a user would copy it.
deep=$home
while [ ${#deep} -lt 340 ]; do deep=$deep/dossier-du-cabinet-medical; done
mkdir -p "$deep"
(cd "$deep" && cmake -E tar xf "$zip")
deep_program=$deep/$(basename "$folder")/tensival.exe
start_program wine_in fr_FR.UTF-8 "$deep_program"
xdotool key F1
box=$(focus_other_window "$window") || { echo "F1 under a long path showed no message"; exit 1; }
printf '' | xclip -selection clipboard
xdotool key ctrl+c
help_page=$(winepath -w "$(dirname "$deep_program")/tensival.chm")
for _ in $(seq 50); do
  shown=$(timeout 2 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
  grep -qF "L'aide n'a pas pu être ouverte : $help_page" <<<"$shown" && break
  sleep 0.2
done
grep -qF "L'aide n'a pas pu être ouverte : $help_page" <<<"$shown" &&
  grep -Eq '^Windows : .+[^ ]$' <<<"$shown" ||
  { echo "F1 under a long path showed:"; echo "$shown"; exit 1; }
echo "help under a long path was reported with Windows' reason: $(grep '^Windows : ' <<<"$shown")"
xdotool key Return
stop_program

# A stored formula whose second piece is empty would join the measurements
# into one number: it is reported at start-up, once the main window is up,
# and the built-in formula is used.
for value in "Calc0 0.045*(554-" "Calc1 " "Calc2 "; do
  "$wine_run" reg add 'HKCU\Software\Tensival' /v "${value%% *}" /t REG_SZ /d "${value#* }" /f >/dev/null
done
start_program_past_message wine_in fr_FR.UTF-8 "$folder/tensival.exe"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
stop_program
echo "an empty second piece in the registry was reported, and the built-in formula used"

after=$(cd "$folder" && find . | sort)
[ "$before" = "$after" ] || { echo "the program wrote beside itself:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "it wrote nothing beside itself"
