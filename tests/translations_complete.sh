#!/bin/bash
# Each translation has a text for every source text of the code as it
# stands: lupdate, run over the sources into a copy of each .ts file, finds
# nothing new, unfinished or gone, and leaves the file as it is in the tree.
# Usage: translations_complete.sh LUPDATE TS_FILES... -- LUPDATE_OPTIONS... -- SOURCES...
set -euo pipefail
lupdate=$1
shift
ts_files=()
while [ "$1" != -- ]; do ts_files+=("$1"); shift; done
shift
options=()
while [ "$1" != -- ]; do options+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ts in "${ts_files[@]}"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" "${options[@]}" "$@" -ts "$copy" >"$work/lupdate.log" 2>&1 ||
    { cat "$work/lupdate.log"; exit 1; }
  if grep -n 'type="\(unfinished\|vanished\|obsolete\)"' "$copy"; then
    echo "$(basename "$ts"): the texts above have no translation, or are no longer in the code"
    exit 1
  fi
  diff -u "$ts" "$copy" || { echo "$(basename "$ts") is not up to date: run the update_translations target"; exit 1; }
  echo "$(basename "$ts"): every text translated"
done
