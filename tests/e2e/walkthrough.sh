#!/bin/bash
# End to end: the real program under Xvfb, driven by real key events, puts the
# exact report on the X clipboard, where another program (xclip) can read it.
# Usage: walkthrough.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
start_program "$1"
type_fields 540 600 15 20
expect_report 540 15 15.6 600 20 17.9
echo "the report reached the X clipboard"
