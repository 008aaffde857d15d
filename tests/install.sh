#!/bin/bash
# `cmake --install` puts the program, its HTML help, icons, desktop entry,
# AppStream metadata and manual pages in the standard places, and the desktop
# files validate.
# Usage: install.sh BUILD_FOLDER HELP_PAGE... (as installed, from the prefix)
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

expected=(bin/tensival "${@:2}"
  share/applications/org.tensival.Tensival.desktop
  share/metainfo/org.tensival.Tensival.metainfo.xml
  share/icons/hicolor/scalable/apps/tensival.svg
  share/man/man1/tensival.1 share/man/fr/man1/tensival.1)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/tensival.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/org.tensival.Tensival.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tensival.Tensival.metainfo.xml"
echo "installed and valid"
