#!/bin/bash
# End to end on Windows, under Wine: a newer installer replaces an older one,
# keeping the user's formula and the folder IT chose for the first install;
# an older one is refused and leaves the newer program as it was; a rebuilt
# installer of the same version replaces it too, in that folder again. Each
# time Add/Remove Programs holds one Tensival.
# Usage: windows_upgrade.sh OLDER_MSI NEWER_MSI REBUILT_NEWER_MSI WINDOW_TEXTS_EXE
set -euo pipefail
source "$(dirname "$0")/session.sh"

older_msi=$(realpath "$1") newer_msi=$(realpath "$2") rebuilt_msi=$(realpath "$3")
window_texts=$(realpath "$4")
version_of() { basename "$1" | sed -E 's/^Tensival-(.+)-x64\.msi$/\1/'; }
older=$(version_of "$older_msi") newer=$(version_of "$newer_msi")
[ "$(version_of "$rebuilt_msi")" = "$newer" ] || { echo "$3 is not a build of $newer"; exit 1; }

start_wine_session
# A folder of IT's choosing, given to the first install only.
program="$WINEPREFIX/drive_c/Custom/Tensival/tensival.exe"
default_program="$WINEPREFIX/drive_c/Program Files/Tensival/tensival.exe"
# Succeeds when Add/Remove Programs holds one Tensival, of the given version;
# sets `product` to its product code.
expect_one_entry() {
  local entries
  entries=$(tensival_entries)
  [ "$(wc -l <<<"$entries")" = 1 ] && [ "${entries#* }" = "$1" ] ||
    { echo "Add/Remove Programs holds, for Tensival:"; echo "$entries"; return 1; }
  product=${entries% *}
}
# Succeeds when the installed program is the one in the given installer.
expect_program_of() {
  local files
  files=$(mktemp -d -p "$session_dir")
  (cd "$files" && msiextract "$1" >/dev/null)
  cmp "$files/Tensival/tensival.exe" "$program"
  [ ! -e "$default_program" ] || { echo "the program was installed in Program Files too"; return 1; }
}

"$wine_run" msiexec /i "$(winepath -w "$older_msi")" 'INSTALLDIR=C:\Custom\Tensival\' /qn
expect_one_entry "$older"
[ -f "$program" ] || { echo "$older was not installed in C:\Custom\Tensival"; exit 1; }
"$wine_run" reg add 'HKCU\Software\Tensival' /v Calc0 /t REG_SZ /d '0.045*(554-' /f >/dev/null
"$wine_run" reg add 'HKCU\Software\Tensival' /v Calc1 /t REG_SZ /d ')+' /f >/dev/null
"$wine_run" reg add 'HKCU\Software\Tensival' /v Calc2 /t REG_SZ /d '+1' /f >/dev/null
echo "$older installed, a formula stored"

"$wine_run" msiexec /i "$(winepath -w "$newer_msi")" /qn
expect_one_entry "$newer"
replaced=$product
expect_program_of "$newer_msi"
expect_stored_formula '0\.045\*\(554-' '\)\+' '\+1'
start_program wine_in fr_FR.UTF-8 "$program"
type_fields 540 600 15 20
expect_report 540 15 16.6 600 20 18.9
stop_program
echo "$newer replaced $older in its folder, kept the formula and computes with it"

# Windows Installer writes the refusal to its log when it runs quietly; Wine
# does not, so the older installer runs with its basic interface and the
# message is read off the screen, then dismissed as a user would.
refusal='Une version plus récente de Tensival est déjà installée.'
"$wine_run" msiexec /i "$(winepath -w "$older_msi")" /qb &
installer=$!
shown=
for _ in $(seq 120); do
  shown=$("$wine_run" "$window_texts")
  grep -qF "$refusal" <<<"$shown" && break
  sleep 0.5
done
grep -qF "$refusal" <<<"$shown" ||
  { echo "the older installer does not show its refusal; on screen:"; echo "$shown"; exit 1; }
LC_ALL=C.UTF-8 "$wine_run" "$window_texts" --close "$refusal" >/dev/null
status=0
wait "$installer" || status=$?
[ "$status" -ne 0 ] || { echo "installing $older over $newer succeeded"; exit 1; }
expect_one_entry "$newer"
expect_program_of "$newer_msi"
echo "$older was refused over $newer (status $status), with its message"

"$wine_run" msiexec /i "$(winepath -w "$rebuilt_msi")" /qn
expect_one_entry "$newer"
[ "$product" != "$replaced" ] || { echo "the rebuilt installer did not install its own product"; exit 1; }
expect_program_of "$rebuilt_msi"
expect_stored_formula '0\.045\*\(554-' '\)\+' '\+1'
echo "a rebuilt $newer replaced the installed $newer"
