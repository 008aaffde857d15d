# Helpers for driving the real program in a private X server: sourced by the
# end-to-end tests and the screenshot tool.
# Needs Xvfb, xdotool and xclip.

# A check that stops at a failed command says which and where, even when the
# command itself printed nothing (an installer run quietly, a command whose
# output was discarded).
set -E
trap 'echo "stopped at ${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND (status $?)" >&2' ERR

# The AT-SPI helpers are run from the tree: no bytecode is left there.
export PYTHONDONTWRITEBYTECODE=1

# The height of the main window's client area, as designed, below its menu
# bar: the controls' places are counted from its top.
client_height=233

# Starts Xvfb on a free display and a throwaway configuration folder, and
# arranges for both to go when the calling script exits. The program speaks
# French, its own language, whatever the machine's; a test of another
# language sets LANGUAGE after this.
start_session() {
  make_session_dir
  # -noreset: the server must not restart when its last client (a restarted
  # program, xdotool, xclip) goes away, or the next one may find it gone.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$session_dir/display" 2>/dev/null &
  xvfb_pid=$!
  trap stop_session EXIT
  for _ in $(seq 100); do
    [ -s "$session_dir/display" ] && break
    sleep 0.1
  done
  export DISPLAY=:$(cat "$session_dir/display")
}

# Makes the session's throwaway folder, `session_dir`, with the configuration
# and runtime folders in it; the program speaks French there.
make_session_dir() {
  session_dir=$(mktemp -d)
  export XDG_CONFIG_HOME=$session_dir/config XDG_RUNTIME_DIR=$session_dir/runtime LANGUAGE=fr
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts a private session bus, through which the program and a screen
# reader find the accessibility bus, and has the program always publish its
# accessibility tree there.
start_accessibility_bus() {
  "${as_session_user[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    >"$session_dir/bus"
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$session_dir/bus")
  bus_pid=$(sed -n 2p "$session_dir/bus")
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The screen reader's script; a session run as another user points this at
# a copy that user can read.
accessible_script=$(dirname "${BASH_SOURCE[0]}")/accessible.py
# The command prefix through which a client of the session runs: none, unless
# the session runs as another user.
as_session_user=()
# How another program reads the clipboard's text: X's, unless the session
# says otherwise.
clipboard_reader=(xclip -o -selection clipboard -t UTF8_STRING)

# Succeeds once a screen reader finds exactly the lines given on stdin (as
# accessible.py prints them) among the showing objects of the roles given as
# arguments, keeping only the lines that match the extended regular
# expression `accessible_filter` when it is set; fails after 10 seconds,
# showing what it found.
expect_accessible() {
  local expected found
  expected=$(cat)
  for _ in $(seq 50); do
    found=$("${as_session_user[@]}" timeout 10 /usr/bin/python3 "$accessible_script" "$@" |
      grep -E -e "${accessible_filter:-.}" || true)
    [ "$found" = "$expected" ] && return 0
    sleep 0.2
  done
  echo "a screen reader finds:"
  echo "$found"
  echo "instead of:"
  echo "$expected"
  return 1
}

# Starts atspi_events.py, which writes what a screen reader is told into
# the file `$1`, and waits until it listens; it ends with the session. A
# listener that ends before it listens (seen once in CI, with nothing said)
# is started again; if none listens, how each ended is shown.
start_event_listener() {
  local told=$1 attempt status
  : >"$told.log"
  for attempt in $(seq 5); do
    timeout 120 /usr/bin/python3 -X faulthandler "$(dirname "${BASH_SOURCE[0]}")/atspi_events.py" \
      >"$told" 2>>"$told.log" &
    event_listener=$!
    for _ in $(seq 100); do
      grep -qx listening "$told" && break
      kill -0 "$event_listener" 2>/dev/null || break
      sleep 0.1
    done
    grep -qx listening "$told" && break
    kill "$event_listener" 2>/dev/null || true
    status=0
    wait "$event_listener" 2>/dev/null || status=$?
    echo "attempt $attempt: the listener ended with status $status after $SECONDS s" >>"$told.log"
  done
  grep -qx listening "$told" ||
    { echo "the event listener did not start:"; cat "$told.log"; return 1; }
  trap 'kill "$event_listener" 2>/dev/null || true; stop_session' EXIT
}

# Puts a stand-in xdg-open first on PATH, which records what the program asks
# the desktop to open.
record_opened() {
  mkdir -p "$session_dir/bin"
  cat >"$session_dir/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$session_dir/opened"
OPENER
  chmod +x "$session_dir/bin/xdg-open"
  export PATH=$session_dir/bin:$PATH
}

# Succeeds once the desktop was asked to open something `$1` times in all,
# the page `$2` last, by a clean path; fails after 5 seconds.
expect_opened() {
  for _ in $(seq 50); do
    if [ -f "$session_dir/opened" ] && [ "$(grep -c . "$session_dir/opened")" -ge "$1" ]; then
      local last
      last=$(tail -1 "$session_dir/opened")
      # A browser shows the path it was given: it must be a clean one.
      case $last in
        */../* | */./*) echo "the opener was given an unclean path: $last"; return 1 ;;
      esac
      [ "$(realpath -m "${last#file://}")" = "$2" ] && return 0
      echo "the opener was given $last"
      return 1
    fi
    sleep 0.1
  done
  echo "the opener was not called"
  return 1
}

# Prints the help page `$2`, named from the folder of the program `$1`;
# fails when there is no such page.
help_page() {
  local page
  page=$(realpath -m "$(dirname "$1")/$2")
  [ -f "$page" ] || { echo "no help page at $page" >&2; return 1; }
  echo "$page"
}

# Whatever is already gone (a program that ended with its Wine server, say)
# is no failure here.
stop_session() {
  kill ${program_pid:-} ${wm_pid:-} ${bus_pid:-} "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$session_dir"
}

# Starts openbox, for what a window manager decides: moving, activating and
# closing windows.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "the window manager did not start"
  return 1
}

# Prints the windows that `xdotool search` finds with the given options, one
# per line, or nothing. The search stops with an X error when any window of
# the display goes while it looks (Wine makes and drops many as a program
# starts); such a search is made again, up to 50 times.
search_windows() {
  local found
  for _ in $(seq 50); do
    if found=$(xdotool search "$@" 2>"$session_dir/search.log"); then
      printf '%s\n' "$found"
      return 0
    fi
    grep -q 'X Error' "$session_dir/search.log" || return 0
  done
  return 1
}

# Prints the first window that `xdotool search` finds with the options given
# after `$1`, once there is one; prints nothing after `$1` seconds.
find_window() {
  local seconds=$1 found
  shift
  for _ in $(seq $((seconds * 10))); do
    found=$(search_windows "$@" | head -1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
}

# Starts the program (the command given, such as PROGRAM or wine PROGRAM)
# and gives its main window the keyboard; sets `window`. Qt's platform is X,
# or `qt_platform` when set ("windows" under Wine).
start_program() {
  QT_QPA_PLATFORM=${qt_platform:-xcb} "$@" 2>"$session_dir/program.log" &
  program_pid=$!
  window=$(find_window 30 --onlyvisible --all --pid "$program_pid" --name '^Tensival$')
  [ -n "$window" ] || { echo "the main window did not appear"; cat "$session_dir/program.log"; return 1; }
  xdotool windowfocus --sync "$window"
  wait_focus "$window"
}

# Starts the program as start_program does, when it has something to tell at
# start-up: its message comes once the main window is up, over it. Answers
# it with Enter once it has the keyboard, then gives the main window the
# keyboard back; sets `window`.
start_program_past_message() {
  QT_QPA_PLATFORM=${qt_platform:-xcb} "$@" 2>"$session_dir/program.log" &
  program_pid=$!
  window=$(find_window 30 --onlyvisible --all --pid "$program_pid" --name '^Tensival$')
  [ -n "$window" ] || { echo "the main window did not appear"; cat "$session_dir/program.log"; return 1; }
  focus_other_window "$window" >/dev/null ||
    { echo "no message at start-up"; cat "$session_dir/program.log"; return 1; }
  xdotool key Return
  xdotool windowfocus --sync "$window"
  wait_focus "$window"
}

# Waits for a window of the program other than `$1`, gives it the keyboard
# (Wine without a window manager does not) and prints it.
focus_other_window() {
  local other
  for _ in $(seq 100); do
    other=$(search_windows --onlyvisible --all --pid "$program_pid" --name '^Tensival$' |
      grep -vx "$1" | head -1 || true)
    [ -n "$other" ] && break
    sleep 0.1
  done
  [ -n "$other" ] || return 1
  xdotool windowfocus --sync "$other"
  wait_focus "$other" >&2 || return 1
  echo "$other"
}

# Waits until the window `$1` has the keyboard.
wait_focus() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "window $1 never got the keyboard"
  return 1
}

# Types each argument into the focused field and presses Enter after it.
type_fields() {
  for text in "$@"; do
    xdotool type --delay 20 "$text"
    xdotool key --delay 20 Return
  done
}

# Opens the formula editor from the menu with the keyboard (the keys `$1`,
# "alt+m c" by default) and waits until it has the keyboard; sets `editor`.
# Its title is `$2`, "Formule de calcul" by default.
open_editor() {
  local title=${2:-Formule de calcul}
  xdotool key --delay 100 ${1:-alt+m c}
  editor=$(find_window 20 --onlyvisible --all --pid "$program_pid" --name "^$title\$")
  [ -n "$editor" ] || { echo "the formula editor \"$title\" did not open"; return 1; }
  wait_focus "$editor"
}

# Waits for a message box of the program, other than its main window, until
# it has the keyboard; sets `box`.
wait_message_box() {
  for _ in $(seq 100); do
    box=$(search_windows --onlyvisible --all --pid "$program_pid" --name '^Tensival$' |
      grep -vx "$window" | head -1 || true)
    [ -n "$box" ] && wait_focus "$box" && return 0
    sleep 0.1
  done
  echo "no message box appeared"
  return 1
}

# Ends the program and waits until its windows are gone.
stop_program() {
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

# The report's labels in French, the program's own language, and in English.
report_labels_fr=("Pachymétrie Odt: " "tonométrie Odt: " "Tension réelle Odt: "
  "Pachymétrie Ogche: " "tonométrie Ogche: " "Tension réelle Ogche: ")
report_labels_en=("Pachymetry RE: " "Tonometry RE: " "Corrected IOP RE: "
  "Pachymetry LE: " "Tonometry LE: " "Corrected IOP LE: ")

# Prints the six-line report of the given field texts: right pachymetry,
# tonometry and result, then left pachymetry, tonometry and result; each line
# ends with CR LF, or with `report_line_end` when set. The labels are in
# French, or in `report_language` when set.
report() {
  local end=${report_line_end:-\\r\\n} i
  local -n labels=report_labels_${report_language:-fr}
  for i in 0 1 2 3 4 5; do
    printf "%s%s$end" "${labels[$i]}" "${@:$((i + 1)):1}"
  done
}

# Succeeds once another program reads from the clipboard exactly the report
# of the given field texts (as for `report`); fails after 10 seconds, showing
# what it read, or as soon as the clipboard cannot be read.
expect_report() {
  local expected text
  expected=$(report "$@"; printf x)
  expected=${expected%x}
  for _ in $(seq 50); do
    text=$(read_clipboard && printf x) || return 1
    text=${text%x}
    [ "$text" = "$expected" ] && return 0
    sleep 0.2
  done
  echo "the clipboard holds:"
  printf '%s' "$text" | od -c | head -20
  return 1
}

# Prints the clipboard's text as another program reads it, nothing when the
# clipboard holds no text (no owner, or no text offered: what xclip and
# wl-paste say then). Fails, saying why, when the reader fails otherwise or
# does not answer within 2 seconds: a reader that cannot read must never pass
# for an empty clipboard.
read_clipboard() {
  local status=0
  timeout 2 "${clipboard_reader[@]}" 2>"$session_dir/clipboard.err" || status=$?
  [ "$status" = 0 ] && return 0
  if [ "$status" = 1 ] &&
    grep -qE 'target .* not available|Nothing is copied|No selection|No suitable type' \
      "$session_dir/clipboard.err"; then
    return 0
  fi
  echo "the clipboard could not be read (status $status): $(cat "$session_dir/clipboard.err")" >&2
  return 1
}

# Succeeds once the clipboard holds nothing; fails after 10 seconds, or as
# soon as the clipboard cannot be read.
expect_empty_clipboard() {
  local text
  for _ in $(seq 50); do
    text=$(read_clipboard) || return 1
    [ -z "$text" ] && return 0
    sleep 0.2
  done
  echo "the clipboard still holds:"
  echo "$text"
  return 1
}

# Succeeds once a screen reader reads the four measurements of the French
# program as `$1` to `$4` and the right and left results as `$5` and `$6`.
expect_fields() {
  accessible_filter='^text	' expect_accessible text <<END
text	Pachymétrie, œil droit	en micromètres	$1
text	Pachymétrie, œil gauche	en micromètres	$2
text	Tonométrie, œil droit	en millimètres de mercure	$3
text	Tonométrie, œil gauche	en millimètres de mercure	$4
text	Tension réelle calculée, œil droit, en millimètres de mercure		$5
text	Tension réelle calculée, œil gauche, en millimètres de mercure		$6
END
}

# The sessions of the Windows program under Wine, and of the program on
# Wayland; a screen reader's speech.
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/orca_session.sh"
