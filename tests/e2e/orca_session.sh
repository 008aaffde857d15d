# Helpers for hearing the program through a real screen reader: Orca, with a
# speech-dispatcher of the session's own whose speech is kept as text;
# sourced by session.sh.
# Needs orca, speech-dispatcher and speech-dispatcher-espeak-ng.

# Starts Orca on the session's accessibility bus, with the options
# `orca_options` if set (--debug-file=FILE, say), and waits until it says the
# screen reader is on; from then on, `spoken` prints what it said. The
# session gets a home of its own: Orca's settings, speech-dispatcher's and
# libao's are read from there. The sound goes to libao's null driver: with
# no sound card, the stock outputs leave speech-dispatcher stuck after a
# second utterance, and Orca waiting for it. Never `orca --replace`: it ends
# every Orca of the same user on the machine, whatever its display.
start_screen_reader() {
  export HOME=$session_dir/home
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$session_dir/speechd"
  printf 'default_driver=null\n' >"$HOME/.libao"
  cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<END
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogLevel 3
LogDir "$session_dir/speechd"
CustomLogFile "protocol" "$session_dir/speech"
END
  : >"$session_dir/speech"
  spoken_from=0
  orca -u "$session_dir/orca" ${orca_options:-} >"$session_dir/orca.log" 2>&1 &
  orca_pid=$!
  trap stop_screen_reader EXIT
  # A first start, with nothing cached yet, takes longer.
  spoken_seconds=30 expect_spoken 'Lecteur d’écran activé|Screen reader on' ||
    { echo "Orca did not start:"; cat "$session_dir/orca.log"; return 1; }
  spoken_from=$(utterances | wc -l)
}

# Ends Orca and the speech-dispatcher it started, then the session; keeps
# the speech-dispatcher's log of what it was sent in the file `keep_speech`,
# when set, for a look at a failed check.
stop_screen_reader() {
  kill ${orca_pid:-} 2>/dev/null || true
  pkill -f "speech-dispatcher .*--socket-path $XDG_RUNTIME_DIR/" 2>/dev/null || true
  [ -n "${keep_speech:-}" ] && cp "$session_dir/speech" "$keep_speech"
  stop_session
}

# Prints every utterance since the screen reader started, one per line,
# without its speech markup.
utterances() {
  grep -a -o '<speak>.*</speak>' "$session_dir/speech" |
    sed -e 's/<[^>]*>//g' -e 's/&apos;/'"'"'/g' -e 's/&quot;/"/g' -e 's/&lt;/</g' \
      -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}

# Prints what was said since the last `next_step`.
spoken() {
  utterances | tail -n +$((spoken_from + 1))
}

# Waits until the screen reader has said nothing for a second, then starts a
# new step: `spoken` prints only what comes after.
next_step() {
  local before now quiet=0
  before=$(utterances | wc -l)
  for _ in $(seq 100); do
    sleep 0.2
    now=$(utterances | wc -l)
    if [ "$now" = "$before" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 5 ] && break
    else
      before=$now quiet=0
    fi
  done
  spoken_from=$(utterances | wc -l)
}

# Succeeds once the screen reader has said, since the last step began,
# something that matches each extended regular expression given, in any
# order and any utterance; fails after `spoken_seconds` seconds (10 unless
# set), showing what it said.
expect_spoken() {
  local pattern missing
  for _ in $(seq $((${spoken_seconds:-10} * 5))); do
    missing=
    for pattern in "$@"; do
      spoken | grep -qE -- "$pattern" || { missing=$pattern; break; }
    done
    [ -z "$missing" ] && return 0
    sleep 0.2
  done
  echo "the screen reader did not say \"$missing\"; it said:"
  spoken | sed 's/^/  /'
  return 1
}
