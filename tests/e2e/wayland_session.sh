# Helpers for the program on Wayland, under a private headless sway, for the
# Wayland check; sourced by session.sh.
# Needs sway, wtype and wl-clipboard.

# Starts a session on Wayland instead of X: a private headless sway (a
# wlroots compositor), a session bus for the screen reader, and one virtual
# keyboard that stays for the whole session, so that the seat always has a
# keyboard: without it the seat loses its keyboard each time `keys` ends,
# and the program closes its open menu as the keyboard leaves. The
# compositor refuses to run as root: run by root, the session runs as an
# account of its own, tensival-e2e-PID, marked as the test's in its comment
# field and removed after it; only the session's runtime and configuration
# folders are given to it. Accounts that a run ended by a timeout left
# behind are removed first.
# Sets `as_session_user`, `clipboard_reader` and WAYLAND_DISPLAY.
start_wayland_session() {
  make_session_dir
  trap stop_wayland_session EXIT
  if [ "$(id -u)" -eq 0 ]; then
    session_user=tensival-e2e-$$
    make_throwaway_account "$session_user" "$test_account_mark"
    chmod 755 "$session_dir"
    chown -R "$session_user:" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    as_session_user=(runuser -u "$session_user" -- env HOME="$session_dir")
    cp "$accessible_script" "$(dirname "$accessible_script")/tensival_atspi.py" "$session_dir/"
    accessible_script=$session_dir/accessible.py
  fi
  printf 'xwayland disable\noutput HEADLESS-1 resolution 1024x768\n' >"$session_dir/sway.conf"
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_session_user[@]}" sway -c "$session_dir/sway.conf" >"$session_dir/sway.log" 2>&1 &
  compositor_pid=$!
  local socket=
  export SWAYSOCK=
  for _ in $(seq 100); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' | head -1)
    SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*' | head -1)
    [ -n "$socket" ] && [ -n "$SWAYSOCK" ] &&
      "${as_session_user[@]}" swaymsg -t get_version >/dev/null 2>&1 && break
    socket=
    sleep 0.1
  done
  [ -n "$socket" ] || { echo "the compositor did not start:"; cat "$session_dir/sway.log"; return 1; }
  export WAYLAND_DISPLAY=${socket##*/}
  start_accessibility_bus
  "${as_session_user[@]}" wtype -s 86400000 &
  keyboard_pid=$!
  clipboard_reader=("${as_session_user[@]}" wl-paste --no-newline --type 'text/plain;charset=utf-8')
}

stop_wayland_session() {
  if [ -n "${session_user:-}" ]; then
    remove_throwaway_account "$session_user" "$test_account_mark"
  else
    kill ${program_pid:-} ${keyboard_pid:-} ${bus_pid:-} ${compositor_pid:-} 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  rm -rf "$session_dir"
}

# The comment field of the accounts the Wayland session makes, and of no
# other: only those are ever ended or removed.
test_account_mark="Tensival end-to-end test session"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/throwaway-account"

# Starts the program `$1` on Qt's Wayland platform, from a copy the session's
# user can run, and waits until its main window has the keyboard.
start_wayland_program() {
  local program=$1
  if [ -n "${session_user:-}" ]; then
    program=$session_dir/$(basename "$1")
    install -o "$session_user" -m 755 "$1" "$program"
  fi
  QT_QPA_PLATFORM=wayland "${as_session_user[@]}" "$program" 2>"$session_dir/program.log" &
  program_pid=$!
  expect_wayland_window Tensival || { cat "$session_dir/program.log"; return 1; }
}

# Sends keys to the focused window through a virtual keyboard: wtype's
# arguments (text, -k KEY, -M MODIFIER ... -m MODIFIER).
keys() {
  "${as_session_user[@]}" wtype -d 20 "$@"
}

# Prints the compositor's windows, one per line: app_id, title, and
# "focused" for the one with the keyboard.
wayland_windows() {
  "${as_session_user[@]}" swaymsg -t get_tree -r | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        print(node.get("app_id"), node.get("name"), "focused" if node.get("focused") else "", sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# Succeeds once the window titled `$1` has the keyboard, or, with `$2` gone,
# once no window has that title; fails after 10 seconds, showing the windows.
expect_wayland_window() {
  local windows
  for _ in $(seq 100); do
    windows=$(wayland_windows)
    if [ "${2:-}" = gone ]; then
      cut -f2 <<<"$windows" | grep -qxF "$1" || return 0
    else
      awk -F'\t' -v title="$1" '$2 == title && $3 == "focused" { found = 1 } END { exit !found }' \
        <<<"$windows" && return 0
    fi
    sleep 0.1
  done
  echo "the compositor's windows:"
  echo "$windows"
  return 1
}
