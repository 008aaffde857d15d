#!/bin/bash
# End to end on Windows, under Wine: the installer puts the program in
# Program Files with a Start menu shortcut; the installed program computes and
# copies the report; the formula editor stores the formula in the registry and
# a restart uses it; uninstalling removes the program and leaves the formula.
# Usage: windows_installer.sh MSI
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_wine_session
msi=$(winepath -w "$1")

"$wine_run" msiexec /i "$msi" /qn
program="$WINEPREFIX/drive_c/Program Files/Tensival/tensival.exe"
[ -f "$program" ] || { echo "the installer put no program in Program Files"; exit 1; }
# Wine's installer puts even a per-machine shortcut in the user's Start menu.
shortcut=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Tensival.lnk' | head -1)
[ -n "$shortcut" ] || { echo "no Start menu shortcut"; exit 1; }
entries=$(tensival_entries)
grep -Eqx '\{[0-9A-F-]+\} [0-9]+\.[0-9]+\.[0-9]+' <<<"$entries" ||
  { echo "no single per-machine Add/Remove Programs entry with a version: $entries"; exit 1; }
# The entry's links lead to the installed help and to the licences' index.
entry=$("$wine_run" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${entries% *}" |
  tr -d '\r')
for link in 'HelpLink tensival.chm' 'ReadMe licences\LISEZMOI.txt'; do
  value=$(awk -v name="${link% *}" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print }' <<<"$entry")
  [ "$value" = "C:\\Program Files\\Tensival\\${link#* }" ] && [ -f "$(winepath -u "$value")" ] ||
    { echo "the entry's ${link% *} is not the installed ${link#* }:"; echo "$entry"; exit 1; }
done
echo "installed per machine, with a Start menu shortcut and an Add/Remove Programs entry"

start_program wine_in fr_FR.UTF-8 "$program"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "the installed program computed and copied the report"

xdotool key --delay 100 alt+m c
editor=$(find_window 20 --onlyvisible --name '^Formule de calcul$')
[ -n "$editor" ] || { echo "the formula editor did not open"; exit 1; }
# Without a window manager Wine keeps the X focus on the main window and
# hands the keys to the active dialog itself: the dialog is given the X
# focus, and the keys follow once it has it.
xdotool windowfocus --sync "$editor"
wait_focus "$editor"
xdotool key --delay 50 Return Return
xdotool type --delay 20 '+1'
xdotool key --delay 50 alt+v
for _ in $(seq 100); do
  [ -n "$(search_windows --onlyvisible --name '^Formule de calcul$')" ] || break
  sleep 0.1
done
expect_stored_formula '0\.045\*\(554-' '\)\+' '\+1'
echo "the formula editor stored the formula in the registry"

stop_program
start_program wine_in fr_FR.UTF-8 "$program"
type_fields 554 554 15 20
expect_report 554 15 16.0 554 20 21.0
stop_program
echo "a restart used the stored formula"

"$wine_run" msiexec /x "$msi" /qn
[ ! -e "$program" ] || { echo "uninstalling left the program"; exit 1; }
kept=$("$wine_run" reg query 'HKCU\Software\Tensival' /v Calc2) ||
  { echo "uninstalling removed the user's formula: $kept"; exit 1; }
echo "uninstalling removed the program and kept the formula"
