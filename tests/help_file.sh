#!/bin/bash
# The compiled help opens with a real CHM reader (chmlib's tools), and its
# pages are the ones written in app/help (French) or app/help/<language>.
# Usage: help_file.sh TENSIVAL.CHM HELP_SOURCE_FOLDER
set -euo pipefail
chm=$1
sources=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

listing=$(enum_chmLib "$chm")
for page in /index.html /toc.hhc /help.css /licences.js; do
  grep -q "[[:space:]]$page\$" <<<"$listing" || { echo "$page is not in $chm"; exit 1; }
done
extract_chmLib "$chm" "$out" >/dev/null
cmp "$sources/index.html" "$out/index.html"
cmp "$sources/toc.hhc" "$out/toc.hhc"
for shared in help.css licences.js; do
  cmp "$(dirname "$0")/../app/help/$shared" "$out/$shared"
done
echo "the help file opens and holds its pages"
