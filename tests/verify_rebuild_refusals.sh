#!/bin/bash
# tools/verify-rebuild refuses a release whose signatures were stripped: one
# Qt library of the zip without its signature, then the installer without
# its own; each time it fails and names the file.
# Usage: verify_rebuild_refusals.sh RELEASE_MSI RELEASE_ZIP BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
msi=$(realpath "$1") zip=$(realpath "$2") build=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=$(basename "$zip" .zip)

# Runs verify-rebuild, which must fail saying `$1`.
expect_refusal() {
  local out
  if out=$("$here/tools/verify-rebuild" "${@:2}" 2>&1); then
    echo "verify-rebuild passed a release with $1 unsigned:"
    echo "$out"
    exit 1
  fi
  grep -q "^$1 carries no signature" <<<"$out" || { echo "not refused for $1:"; echo "$out"; exit 1; }
}

mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
library=$(cd "$work/zip/$package" && ls Qt6Core*.dll)
osslsigncode remove-signature -in "$work/zip/$package/$library" -out "$work/stripped.dll" >/dev/null
mv "$work/stripped.dll" "$work/zip/$package/$library"
# The same name as the release's: the zip's name is its folder's.
mkdir "$work/stripped"
"$here/tools/make-zip" "$work/stripped/$package.zip" "$(cat "$build/source-date-epoch")" \
  "$work/zip" "$package"
expect_refusal "$library" "$msi" "$work/stripped/$package.zip" "$build"
echo "a release with $library unsigned is refused, naming it"

osslsigncode remove-signature -in "$msi" -out "$work/$(basename "$msi")" >/dev/null
expect_refusal "$(basename "$msi")" "$work/$(basename "$msi")" "$zip" "$build"
echo "a release with its installer unsigned is refused, naming it"
