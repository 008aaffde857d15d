#!/bin/bash
# End to end in English: with LANGUAGE=en the real program speaks English,
# to a screen reader too, puts the English report on the X clipboard, and F1
# opens the English help page.
# Usage: english.sh PROGRAM HELP_PAGE (the English one, from the program's folder)
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_session
export LANGUAGE=en
record_opened
start_accessibility_bus
start_window_manager
start_program "$1"
type_fields 540 600 15 20
report_language=en expect_report 540 15 15.6 600 20 17.9
echo "the English report reached the X clipboard"
# All but the line that says when the report was copied, whose time changes:
# clinician.sh reads it.
accessible_filter='^(text	|label	([^R]|Ri))' expect_accessible label text <<END
label	Right		
label	Left		
label	Pachymetry:		
label	µm		
label	µm		
label	Tonometry:		
label	mm Hg		
label	mm Hg		
label	Corrected IOP:		
label	mm Hg		
label	mm Hg		
label	Formula in use:		
label	Corrected IOP=0.045*(554-pachymetry)+tonometry		
text	Pachymetry, right eye	in micrometres	540
text	Pachymetry, left eye	in micrometres	600
text	Tonometry, right eye	in millimetres of mercury	15
text	Tonometry, left eye	in millimetres of mercury	20
text	Corrected pressure, right eye, in millimetres of mercury		15.6
text	Corrected pressure, left eye, in millimetres of mercury		17.9
END
echo "a screen reader reads the window in English"

page=$(help_page "$1" "$2")
xdotool key F1
expect_opened 1 "$page"
echo "F1 opened the English help page"

# The English menu's letters: f for the formula.
wait_focus "$window"
open_editor "alt+m f" "Calculation formula"
echo "Alt+M, F opened the formula editor, titled in English"
