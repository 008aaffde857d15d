#!/bin/bash
# tools/verify-rebuild proves who signed a release: the genuine release is
# accepted with the publisher's certificate and refused without it, and
# each forgery is refused, naming the file at fault: a Qt library or the
# installer without its signature; the program carrying a Qt library's
# signature (T1); every file and the installer signed by another
# certificate of the same names as the publisher's (T2), and those files in
# an installer the publisher signed (T2b); the genuine installer carrying
# another installer's signature (T3). The zip and the installer are made
# again around each forged file, as a forger would.
# Needs TENSIVAL_SIGNING_ROOT, the publisher's root (PEM), which make test
# gives with the certificate it signs the build with.
# Usage: verify_rebuild_refusals.sh RELEASE_MSI RELEASE_ZIP BUILD_FOLDER PKCS12 PASSWORD_FILE
#   BUILD_FOLDER: an unsigned build of the release's commit
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
msi=$(realpath "$1") zip=$(realpath "$2") build=$(realpath "$3")
pkcs12=$(realpath "$4") password=$(realpath "$5")
root=${TENSIVAL_SIGNING_ROOT:?the publisher\'s root, which make test gives}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=$(basename "$zip" .zip)
msi_name=$(basename "$msi")
source_date=$(cat "$build/source-date-epoch")
property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }
upgrade_code=$(property UpgradeCode | tr -d '{}' | tr 'A-F' 'a-f')
version=$(property ProductVersion)

# Runs verify-rebuild with the arguments after `$1`; it must fail saying `$1`.
expect_refusal() {
  local why=$1 out
  shift
  if out=$("$here/tools/verify-rebuild" "$@" 2>&1); then
    echo "verify-rebuild passed a release it should refuse for \"$why\":"
    echo "$out"
    exit 1
  fi
  grep -qF -- "$why" <<<"$out" || { echo "not refused for \"$why\":"; echo "$out"; exit 1; }
}

# Makes the release `$1` (a folder of $work) from the runnable folder
# `$1/files`: its zip, and its installer signed with the certificate `$2`
# whose password is in `$3`.
make_release() {
  local release=$work/$1
  find "$release/files" -exec touch -h -d "@$source_date" {} +
  mkdir -p "$release/zip/$package"
  cp -r "$release/files/." "$release/zip/$package"
  "$here/tools/make-zip" "$release/$package.zip" "$source_date" "$release/zip" "$package"
  (cd "$build/app" && "$here/app/windows/make-msi" "$release/files" tensival.wxs \
    "$release/$msi_name" "$upgrade_code" "$version" "$source_date")
  "$here/tools/windows-sign" "$2" "$3" "$release/$msi_name"
}

# Starts the runnable folder of release `$1` as the genuine release's.
genuine_files() {
  mkdir -p "$work/$1/unpacked"
  (cd "$work/$1/unpacked" && cmake -E tar xf "$zip")
  mv "$work/$1/unpacked/$package" "$work/$1/files"
}

# Copies the signature of `$1` onto `$2`, whatever it signs.
move_signature() {
  local extra=()
  [[ $2 == *.msi ]] && extra=(-add-msi-dse)
  osslsigncode extract-signature -in "$1" -out "$work/signature" >/dev/null 2>&1
  osslsigncode remove-signature -in "$2" -out "$2.bare" >/dev/null 2>&1 || cp "$2" "$2.bare"
  osslsigncode attach-signature "${extra[@]}" -sigin "$work/signature" -in "$2.bare" -out "$2.moved" \
    >/dev/null 2>&1 || true
  [ -f "$2.moved" ] || { echo "could not move the signature of $(basename "$1")"; exit 1; }
  mv "$2.moved" "$2"
  rm -f "$2.bare" "$work/signature"
}

out=$("$here/tools/verify-rebuild" --publisher "$root" "$msi" "$zip" "$build" 2>&1) ||
  { echo "the genuine release was refused:"; echo "$out"; exit 1; }
echo "the genuine release is accepted with the publisher's certificate"
expect_refusal "cannot tell who signed this release" "$msi" "$zip" "$build"
echo "without the publisher's certificate it is refused"

genuine_files stripped
library=$(cd "$work/stripped/files" && ls Qt6Core*.dll)
osslsigncode remove-signature -in "$work/stripped/files/$library" -out "$work/bare.dll" >/dev/null
mv "$work/bare.dll" "$work/stripped/files/$library"
make_release stripped "$pkcs12" "$password"
expect_refusal "$library is refused: it carries no signature" \
  --publisher "$root" "$msi" "$work/stripped/$package.zip" "$build"
echo "a release with $library unsigned is refused, naming it"

osslsigncode remove-signature -in "$msi" -out "$work/$msi_name" >/dev/null
expect_refusal "$msi_name carries no signature" --publisher "$root" "$work/$msi_name" "$zip" "$build"
echo "a release with its installer unsigned is refused, naming it"

genuine_files t1
move_signature "$work/t1/files/$library" "$work/t1/files/tensival.exe"
make_release t1 "$pkcs12" "$password"
expect_refusal "tensival.exe is refused: it signs the message digest" \
  --publisher "$root" "$work/t1/$msi_name" "$work/t1/$package.zip" "$build"
echo "T1: the program carrying $library's signature is refused"

# A certificate of the same subject and issuer names as the publisher's,
# which anyone can make.
"$here/tools/test-signing-certificate" "$work/forger" >/dev/null
for release in t2 t2b; do
  mkdir -p "$work/$release"
  cp -r "$build/app/deploy" "$work/$release/files"
  (cd "$work/$release/files" && xargs -d '\n' "$here/tools/windows-sign" "$work/forger/signer.p12" \
    "$work/forger/password" <"$build/signed-files")
done
make_release t2 "$work/forger/signer.p12" "$work/forger/password"
expect_refusal "$msi_name is refused: its signature does not verify" \
  --publisher "$root" "$work/t2/$msi_name" "$work/t2/$package.zip" "$build"
echo "T2: a release signed by another certificate of the publisher's names is refused"
make_release t2b "$pkcs12" "$password"
expect_refusal "tensival.exe is refused: its signature does not verify" \
  --publisher "$root" "$work/t2b/$msi_name" "$work/t2b/$package.zip" "$build"
echo "T2b: those files, in an installer the publisher signed, are refused"

cp "$msi" "$work/t3.msi"
move_signature "$work/t2b/$msi_name" "$work/t3.msi"
mkdir "$work/t3" && mv "$work/t3.msi" "$work/t3/$msi_name"
expect_refusal "$msi_name is refused: it signs the" --publisher "$root" "$work/t3/$msi_name" "$zip" "$build"
echo "T3: the genuine installer carrying another installer's signature is refused"
