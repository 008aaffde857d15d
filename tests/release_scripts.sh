#!/bin/bash
# The release scripts touch only what they made:
# - tools/qt-mingw-kit, in a cache of stand-in kits beside the real kit's
#   name, keeps the kits and build folders used in the last 30 days and
#   removes older ones, and leaves what is not a kit alone;
# - tools/test-signing-certificate refuses a folder holding other files, and
#   makes its own anew;
# - run by root, tools/throwaway-account removes a marked account whose
#   process ignores SIGTERM once the process is gone, removes a stale marked
#   account, and never an account without the mark (skipped when not root).
# Usage: release_scripts.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
accounts=()
cleanup() {
  local user
  for user in "${accounts[@]}"; do
    pkill -KILL -u "$user" 2>/dev/null || true
    userdel "$user" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

kit=$(basename "$("$here/tools/qt-mingw-kit" | tail -1)")
cache=$work/cache/tensival
mkdir -p "$cache/$kit" "$cache/qt-0-mingw-w64-old" "$cache/qt-0-mingw-w64-recent" \
  "$cache/qt-0-mingw-w64-build-old" "$cache/sbuild-old.tar.d"
touch "$cache/$kit/.complete"
touch -d '40 days ago' "$cache/qt-0-mingw-w64-old/.complete" "$cache/qt-0-mingw-w64-build-old" \
  "$cache/sbuild-old.tar.d"
touch -d '10 days ago' "$cache/qt-0-mingw-w64-recent/.complete"
[ "$(XDG_CACHE_HOME=$work/cache "$here/tools/qt-mingw-kit" | tail -1)" = "$cache/$kit" ]
left=$(cd "$cache" && ls | grep -v lock | sort | tr '\n' ' ')
kept=$(printf '%s\n' "$kit" qt-0-mingw-w64-recent sbuild-old.tar.d | sort | tr '\n' ' ')
[ "$left" = "$kept" ] ||
  { echo "the kit cache holds: $left"; exit 1; }
echo "the Qt kit cache keeps the kits used in the last 30 days, and what is not a kit"

mkdir "$work/certificate"
echo mine >"$work/certificate/notes"
if "$here/tools/test-signing-certificate" "$work/certificate" 2>/dev/null; then
  echo "test-signing-certificate emptied a folder it did not make"
  exit 1
fi
[ "$(cat "$work/certificate/notes")" = mine ]
rm "$work/certificate/notes"
"$here/tools/test-signing-certificate" "$work/certificate"
"$here/tools/test-signing-certificate" "$work/certificate"
[ -f "$work/certificate/signer.p12" ]
echo "test-signing-certificate refuses a folder holding other files, and makes its own again"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the throwaway accounts are not checked"
  exit 0
fi
source "$here/tools/throwaway-account"
mark="Tensival release scripts check $$"
user=tensival-check-$$
accounts+=("$user")
make_throwaway_account "$user" "$mark"
runuser -u "$user" -- bash -c 'trap "" TERM; exec -a stubborn sleep 600' &
for _ in $(seq 50); do pgrep -u "$user" >/dev/null && break; sleep 0.1; done
remove_throwaway_account "$user" "$mark"
! getent passwd "$user" >/dev/null || { echo "$user was not removed"; exit 1; }
# A stale account: its run (the PID its name ends with) is over. And one
# of the same name shape without the mark.
stale=tensival-check-$(( $(cat /proc/sys/kernel/pid_max) + 1 ))
unmarked=tensival-check-$(( $(cat /proc/sys/kernel/pid_max) + 2 ))
accounts+=("$stale" "$unmarked")
useradd --system --no-create-home --comment "$mark" "$stale"
useradd --system --no-create-home --comment "someone else's" "$unmarked"
user=tensival-check-$$-again
accounts+=("$user")
make_throwaway_account "$user" "$mark"
remove_throwaway_account "$unmarked" "$mark"
! getent passwd "$stale" >/dev/null || { echo "the stale $stale was not removed"; exit 1; }
getent passwd "$unmarked" >/dev/null || { echo "$unmarked, not marked, was removed"; exit 1; }
remove_throwaway_account "$user" "$mark"
echo "marked throwaway accounts go once their processes are gone, stale ones too; others stay"
