# Helpers for the Windows program under Wine, for the end-to-end checks of
# the Windows build and the screenshot tool; sourced by session.sh.
# Needs Wine.

# Starts a session for the Windows program under Wine: a fresh prefix in the
# session's folder, with one Wine server for every step, none quitting in
# between; sets `wine_run`, through which short commands run (it reports a
# command that Wine ended before it printed anything); the program itself is
# started by wine.
start_wine_session() {
  start_session
  export WINEPREFIX=$session_dir/wine WINEDEBUG=-all
  qt_platform=windows
  # Wine hands the Windows clipboard's CR LF text to X with LF line ends.
  report_line_end='\n'
  trap 'wineserver -k 2>/dev/null || true; stop_session' EXIT
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wineboot -i >/dev/null 2>&1
  wine_run=$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-run
}

# Runs the Windows program `$2`, with its arguments, under Wine as on a
# Windows whose display language is that of the locale `$1` (such as
# fr_FR.UTF-8): Wine takes it from LC_ALL, which the host need not have.
wine_in() {
  local locale=$1
  shift
  exec env LC_ALL="$locale" wine "$@"
}

# Prints one line per Add/Remove Programs entry named Tensival: its product
# code, then its version.
tensival_entries() {
  "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | tr -d '\r' |
    awk '/^HKEY_/ { n = split($0, path, "\\"); key = path[n]; named = 0; version = "" }
         $1 == "DisplayName" && $3 == "Tensival" { named = 1 }
         $1 == "DisplayVersion" { version = $3 }
         named && version != "" { print key, version; named = 0 }'
}

# Succeeds when the registry holds the stored formula: Calc0, Calc1 and Calc2
# as extended regular expressions.
expect_stored_formula() {
  local stored value
  stored=$("$wine_run" reg query 'HKCU\Software\Tensival' | tr -d '\r')
  for value in "Calc0 +REG_SZ +$1\$" "Calc1 +REG_SZ +$2\$" "Calc2 +REG_SZ +$3\$"; do
    grep -Eq "^ +$value" <<<"$stored" || { echo "the registry holds:"; echo "$stored"; return 1; }
  done
}
