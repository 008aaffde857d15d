#!/bin/bash
# End to end: the real program under Xvfb, driven by real key events, puts the
# exact report on the X clipboard, where another program (xclip) can read it.
# Usage: walkthrough.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

expected=$'Pachymétrie Odt: 540\r\ntonométrie Odt: 15\r\nTension réelle Odt: 15.6\r\n'
expected+=$'Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\nTension réelle Ogche: 17.9\r\n'

start_session
start_program "$1"
type_fields 540 600 15 20
actual=$(clipboard_once "$expected"; printf x)
actual=${actual%x}
if [ "$actual" != "$expected" ]; then
  echo "the clipboard holds:"
  printf '%s' "$actual" | od -c | head -20
  exit 1
fi
echo "the report reached the X clipboard"
