#!/bin/bash
# The installer and the portable copy ship the runnable folder, file for
# file, and the folder holds the licence of everything in it.
# Usage: windows_packages.sh RUNNABLE_FOLDER MSI ZIP
set -euo pipefail
deploy=$1 msi=$(realpath "$2") zip=$(realpath "$3")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(mkdir "$out/msi" && cd "$out/msi" && msiextract "$msi" >/dev/null)
diff -r "$deploy" "$out/msi/Tensival"
(mkdir "$out/zip" && cd "$out/zip" && cmake -E tar xf "$zip")
diff -r "$deploy" "$out/zip/$(basename "$zip" .zip)"
size=$(stat -c %s "$msi")
[ "$size" -le $((12 * 1024 * 1024)) ] || { echo "the installer takes $size bytes, over 12 MB"; exit 1; }
echo "the installer and the zip hold the runnable folder; the installer takes $size bytes"

# Each licence file, with a line of the licence it must hold.
licences=$deploy/licences
while IFS='|' read -r file line; do
  [ -s "$licences/$file" ] || { echo "no licence file $file"; exit 1; }
  grep -qF "$line" "$licences/$file" || { echo "$file lacks: $line"; exit 1; }
  grep -qF "$file : " "$licences/LISEZMOI.txt" || { echo "LISEZMOI.txt does not list $file"; exit 1; }
done <<'TABLE'
Tensival.txt|GNU GENERAL PUBLIC LICENSE
Tensival.txt|SANS AUCUNE GARANTIE
Qt.txt|GNU LESSER GENERAL PUBLIC LICENSE
Qt.txt|le paquet source Debian qt6-base, version
Qt-debian-copyright.txt|Upstream-Name: qtbase-everywhere-src
Qt-zlib.txt|Jean-loup Gailly and Mark Adler
Qt-pcre2.txt|PCRE2 LICENCE
Qt-libpng.txt|PNG Reference Library License
Qt-doubleconversion.txt|the V8 project authors
gcc-mingw-w64-x86-64-posix-runtime.txt|GCC RUNTIME LIBRARY EXCEPTION
gcc-mingw-w64-x86-64-posix-runtime.txt|GNU GENERAL PUBLIC LICENSE
mingw-w64-x86-64-dev.txt|mingw-w64-libraries/winpthreads
TABLE
# Only what was built in: Qt's build leaves out FreeType, HarfBuzz, libjpeg
# and the Markdown reader (md4c), and Qt Test (with Valgrind's headers) does
# not ship.
for absent in Qt-freetype.txt Qt-harfbuzz-ng.txt Qt-libjpeg.txt Qt-md4c.txt Qt-valgrind.txt; do
  [ ! -e "$licences/$absent" ] || { echo "$absent ships, though nothing of it was built in"; exit 1; }
done
echo "the licences of everything shipped are there"

# As Windows sees them: each PE file with a version resource has that version
# in the installer's File table (the program the project's, Qt's libraries
# and plug-ins Qt's), and the summary's Template the product's language.
property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }
versions=$(msiinfo export "$msi" File | tr -d '\r' | awk -F '\t' 'NR > 3 {
  n = split($3, names, "|"); print names[n] "\t" $5 }')
qt=$(dpkg-query -W -f '${Version}' qt6-base-dev | sed 's/[+-].*//')
while IFS=$'\t' read -r name version; do
  actual=$(awk -F '\t' -v name="$name" '$1 == name { print $2 }' <<<"$versions")
  [ "$actual" = "$version" ] || { echo "the installer gives $name the version '$actual', not $version"; exit 1; }
done <<TABLE
tensival.exe	$(property ProductVersion).0
Qt6Core.dll	$qt.0
Qt6Widgets.dll	$qt.0
qwindows.dll	$qt.0
TABLE
template=$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')
[ "$template" = "x64;$(property ProductLanguage)" ] ||
  { echo "the summary's Template reads $template, not the product's language $(property ProductLanguage)"; exit 1; }
echo "the installer gives each versioned PE file its version, and its Template reads $template"
