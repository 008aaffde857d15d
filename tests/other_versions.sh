#!/bin/bash
# Builds, from this source tree, what the upgrade and rebuild checks need
# beside this build's own installer: an older release; this version built
# again from a later commit, which gives other files (a rebuild of the same
# commit gives the same installer, byte for byte); and this very commit built
# again unsigned, the folder a signed release is checked against (twin/: its
# runnable folder, .wxs, icon, time and list of the files a build signs,
# laid out as in a build folder).
# Usage: other_versions.sh SOURCE_DIR OUTPUT_DIR QT_TOOLCHAIN CHAINLOADED_TOOLCHAIN OLDER CURRENT
set -euo pipefail
source_dir=$1 output=$2 qt_toolchain=$3 chainloaded=$4 older=$5 current=$6
build=$output/build
rm -rf "$output/older" "$output/rebuilt" "$output/twin"
mkdir -p "$output/older" "$output/rebuilt" "$output/twin/app"
source_date=$("$source_dir/tools/source-date-epoch" "$source_dir")
# Builds the installer of version `$1` from the commit of time `$2`. Each
# configures afresh, as the folder may have been made with another Qt kit;
# what was built stays, and only what changed is built again.
build_installer() {
  SOURCE_DATE_EPOCH=$2 cmake --fresh -S "$source_dir" -B "$build" -G Ninja --toolchain "$qt_toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$chainloaded" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTENSIVAL_BUILD_TESTS=OFF -DTENSIVAL_VERSION="$1"
  SOURCE_DATE_EPOCH=$2 cmake --build "$build" --target tensival_msi
}
build_installer "$current" "$source_date"
cp -r "$build/app/deploy" "$build/app/tensival.wxs" "$build/app/tensival.ico" "$output/twin/app/"
cp "$build/source-date-epoch" "$build/signed-files" "$output/twin/"
build_installer "$older" $((source_date + 1))
mv "$build/Tensival-$older-x64.msi" "$output/older/"
build_installer "$current" $((source_date + 1))
mv "$build/Tensival-$current-x64.msi" "$output/rebuilt/"
ls -l "$output"/*/*.msi
