#!/bin/bash
# The signed Windows build: the program and the Qt libraries and plug-ins it
# ships, in the runnable folder, in the portable copy and as the installer
# installs them, and the installer itself, carry an Authenticode signature
# that verifies against the root that issued the certificate; the MinGW
# runtime's libraries (Debian's) are not signed by us. A file changed after
# signing, one byte of the program or of the installer's cabinet, fails.
# osslsigncode is judged by what it prints, not only by its exit code.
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

# Prints why `$1` does not verify against the root, or nothing when it does:
# the signature is verified, every digest the file holds equals the one
# computed anew, and nothing is reported amiss.
verify() {
  local out
  out=$(osslsigncode verify -CAfile "$TENSIVAL_SIGNING_ROOT" -in "$1" 2>&1) || true
  grep -qx 'Signature verification: ok' <<<"$out" || { echo "signature not verified"; return; }
  grep -q 'MISMATCH' <<<"$out" && { echo "a digest does not match"; return; }
  local kind current calculated found=
  for kind in 'message digest' 'DigitalSignature'; do
    current=$(sed -n "s/^Current $kind *: *\([0-9A-F]*\).*/\1/p" <<<"$out")
    calculated=$(sed -n "s/^Calculated $kind *: *\([0-9A-F]*\).*/\1/p" <<<"$out")
    [ -z "$current" ] && continue
    [ "$current" = "$calculated" ] || { echo "$kind $current, computed $calculated"; return; }
    found=1
  done
  [ -n "$found" ] || echo "no digest to compare"
}

# The files of a runnable folder that are ours to sign: the program, and
# Qt's libraries and plug-ins, as the build lists them; every one is there.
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

for runtime in "$deploy"/lib*.dll; do
  osslsigncode verify -CAfile "$TENSIVAL_SIGNING_ROOT" -in "$runtime" 2>&1 |
    grep -qx 'Signature verification: ok' && { echo "$runtime is signed: not ours to sign"; exit 1; }
done
echo "the MinGW runtime's libraries are left as Debian ships them"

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
