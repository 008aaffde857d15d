#!/bin/bash
# End to end on Windows, under Wine: the installer puts the program in
# Program Files with a Start menu shortcut; the installed program computes and
# copies the report; the formula editor stores the formula in the registry and
# a restart uses it; uninstalling removes the program and leaves the formula.
# Usage: windows_installer.sh MSI
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
export WINEPREFIX=$session_dir/wine WINEDEBUG=-all
qt_platform=windows
trap 'wineserver -k 2>/dev/null || true; stop_session' EXIT
wineboot -i >/dev/null 2>&1
msi=$(winepath -w "$1")

wine msiexec /i "$msi" /qn
program="$WINEPREFIX/drive_c/Program Files/Tensival/tensival.exe"
[ -f "$program" ] || { echo "the installer put no program in Program Files"; exit 1; }
ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tensival.lnk" >/dev/null

start_program wine "$program"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "the installed program computed and copied the report"

xdotool key --delay 100 alt+m c
editor=$(timeout 20 xdotool search --sync --onlyvisible --name '^Formule de calcul$' | head -1)
[ -n "$editor" ] || { echo "the formula editor did not open"; exit 1; }
wait_focus "$editor"
xdotool key --delay 50 Return Return
xdotool type --delay 20 '+1'
xdotool key --delay 50 alt+v
wait_focus "$window"
stored=$(wine reg query 'HKCU\Software\Tensival' | tr -d '\r')
for value in 'Calc0 +REG_SZ +0\.045\*\(554-$' 'Calc1 +REG_SZ +\)\+$' 'Calc2 +REG_SZ +\+1$'; do
  grep -Eq "^ +$value" <<<"$stored" || { echo "the registry holds:"; echo "$stored"; exit 1; }
done
echo "the formula editor stored the formula in the registry"

stop_program
start_program wine "$program"
type_fields 554 554 15 20
expect_report 554 15 16.0 554 20 21.0
stop_program
echo "a restart used the stored formula"

wine msiexec /x "$msi" /qn
[ ! -e "$program" ] || { echo "uninstalling left the program"; exit 1; }
wine reg query 'HKCU\Software\Tensival' /v Calc2 >/dev/null ||
  { echo "uninstalling removed the user's formula"; exit 1; }
echo "uninstalling removed the program and kept the formula"
