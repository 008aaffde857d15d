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
# Wine hands the Windows clipboard's CR LF text to X with LF line ends.
report_line_end='\n'
trap 'wineserver -k 2>/dev/null || true; stop_session' EXIT
mkdir -p "$WINEPREFIX"
wineserver -p  # one server for every step, none quitting in between
wineboot -i >/dev/null 2>&1
msi=$(winepath -w "$1")
# Short commands go through wine-run, which runs again one that Wine ended
# before it started; the program itself is started by wine.
wine_run=$(dirname "$0")/../../tools/wine-run

"$wine_run" msiexec /i "$msi" /qn
program="$WINEPREFIX/drive_c/Program Files/Tensival/tensival.exe"
[ -f "$program" ] || { echo "the installer put no program in Program Files"; exit 1; }
# Wine's installer puts even a per-machine shortcut in the user's Start menu.
shortcut=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Tensival.lnk' | head -1)
[ -n "$shortcut" ] || { echo "no Start menu shortcut"; exit 1; }
entry=$("$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | tr -d '\r' |
  grep -EA1 'DisplayName +REG_SZ +Tensival$' || true)
grep -Eq 'DisplayVersion +REG_SZ +[0-9]+\.[0-9]+\.[0-9]+$' <<<"$entry" ||
  { echo "no per-machine Add/Remove Programs entry with a version"; exit 1; }
echo "installed per machine, with a Start menu shortcut and an Add/Remove Programs entry"

start_program wine "$program"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "the installed program computed and copied the report"

xdotool key --delay 100 alt+m c
editor=$(timeout 20 xdotool search --sync --onlyvisible --name '^Formule de calcul$' | head -1)
[ -n "$editor" ] || { echo "the formula editor did not open"; exit 1; }
# Without a window manager Wine keeps the X focus on the main window and
# hands the keys to the active dialog itself: give it a moment to take them.
sleep 1
xdotool key --delay 50 Return Return
xdotool type --delay 20 '+1'
xdotool key --delay 50 alt+v
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Formule de calcul$' >/dev/null || break
  sleep 0.1
done
stored=$("$wine_run" reg query 'HKCU\Software\Tensival' | tr -d '\r')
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

"$wine_run" msiexec /x "$msi" /qn
[ ! -e "$program" ] || { echo "uninstalling left the program"; exit 1; }
kept=$("$wine_run" reg query 'HKCU\Software\Tensival' /v Calc2) ||
  { echo "uninstalling removed the user's formula: $kept"; exit 1; }
echo "uninstalling removed the program and kept the formula"
