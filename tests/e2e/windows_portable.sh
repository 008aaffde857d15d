#!/bin/bash
# End to end on Windows, under Wine: the portable copy, unpacked into the
# user's own folder as a user without administrator rights would, runs from
# there, computes and copies the report, and writes nothing beside itself.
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

start_program wine "$folder/tensival.exe"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
stop_program
echo "the portable copy computed and copied the report"

after=$(cd "$folder" && find . | sort)
[ "$before" = "$after" ] || { echo "the program wrote beside itself:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "it wrote nothing beside itself"
