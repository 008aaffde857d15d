#!/bin/bash
# The signed Windows build: every PE file it ships (the program, the Qt
# libraries and plug-ins, the MinGW runtime's libraries), in the runnable
# folder, in the portable copy and as the installer installs them, and the
# installer itself, carry an Authenticode signature that verifies against
# the root that issued the certificate (tools/verify-signature). A file
# changed after signing, one byte of the program or of the installer's
# cabinet, fails.
# Needs TENSIVAL_SIGNING_ROOT, the root's certificate (PEM), which make test
# gives; without it the build is unsigned and there is nothing to verify.
# Usage: windows_signatures.sh RUNNABLE_FOLDER MSI ZIP SIGNED_FILES
#   SIGNED_FILES: the build's list of the files it signs
set -euo pipefail
deploy=$1 msi=$(realpath "$2") zip=$(realpath "$3") signed_files=$(realpath "$4")
if [ -z "${TENSIVAL_SIGNING_ROOT:-}" ]; then
  echo "no TENSIVAL_SIGNING_ROOT: an unsigned build, nothing to verify"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

here=$(cd "$(dirname "$0")/.." && pwd)
# Prints why `$1` does not verify against the root, or nothing when it does.
verify() { "$here/tools/verify-signature" "$TENSIVAL_SIGNING_ROOT" "$1" || true; }

# The files of a runnable folder that the build signs, as it lists them;
# every one is there.
ours() {
  local name
  while IFS= read -r name; do
    [ -f "$1/$name" ] || { echo "$1 lacks $name" >&2; return 1; }
    echo "$name"
  done <"$signed_files"
}
(mkdir "$work/zip" && cd "$work/zip" && cmake -E tar xf "$zip")
(mkdir "$work/msi" && cd "$work/msi" && msiextract "$msi" >/dev/null)
for folder in "$deploy" "$work/zip/$(basename "$zip" .zip)" "$work/msi/Tensival"; do
  names=$(ours "$folder")
  for file in $names; do
    why=$(verify "$folder/$file")
    [ -z "$why" ] || { echo "$folder/$file: $why"; exit 1; }
  done
done
why=$(verify "$msi")
[ -z "$why" ] || { echo "$msi: $why"; exit 1; }
echo "verified in the folder, the zip and the installer:" $(ours "$deploy") "and the installer itself"

unlisted=$(cd "$deploy" && find . -type f \( -iname '*.exe' -o -iname '*.dll' \) -printf '%P\n' |
  grep -vxF -f "$signed_files" || true)
[ -z "$unlisted" ] || { echo "PE files shipped but not signed:" $unlisted; exit 1; }
echo "every PE file shipped is signed, the MinGW runtime's libraries included"

# One byte changed, in the middle of the program and in the installer's
# cabinet (which starts with "MSCF").
/usr/bin/python3 - "$deploy/tensival.exe" "$work/changed.exe" "$msi" "$work/changed.msi" <<'END'
import sys
for source, target, marker in ((sys.argv[1], sys.argv[2], None), (sys.argv[3], sys.argv[4], b"MSCF")):
    data = bytearray(open(source, "rb").read())
    at = (data.index(marker) if marker else 0) + len(data) // 3
    data[at] ^= 0xFF
    open(target, "wb").write(data)
END
for changed in "$work/changed.exe" "$work/changed.msi"; do
  why=$(verify "$changed")
  [ -n "$why" ] || { echo "$(basename "$changed"), changed after signing, still verifies"; exit 1; }
  echo "$(basename "$changed"), changed after signing, fails: $why"
done
