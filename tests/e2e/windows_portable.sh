#!/bin/bash
# End to end on Windows, under Wine: the portable copy, unpacked into the
# user's own folder as a user without administrator rights would, runs from
# there, computes and copies the report (in English on an English Windows),
# and writes nothing beside itself.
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

after=$(cd "$folder" && find . | sort)
[ "$before" = "$after" ] || { echo "the program wrote beside itself:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "it wrote nothing beside itself"
