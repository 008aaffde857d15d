#!/bin/bash
# End to end on Wayland, as Debian's and Ubuntu's desktops run by default:
# the real program on Qt's Wayland platform under a headless wlroots
# compositor, driven by a virtual keyboard, puts the exact report on the
# Wayland clipboard; its window names the desktop entry; an edit empties the
# results and withdraws the report; Ctrl+N starts over; the formula editor
# opens from the menu's letters and a saved formula is the one computed.
# Usage: wayland.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_wayland_session
start_wayland_program "$1"

# The compositor ties the window to the desktop entry by its app_id.
entry=$(basename "$(dirname "$0")/../../app/org.tensival.Tensival.desktop" .desktop)
app_id=$(wayland_windows | awk -F'\t' '$2 == "Tensival" { print $1 }')
[ "$app_id" = "$entry" ] || { echo "the window's app_id is $app_id, not $entry"; exit 1; }
echo "the window's app_id is the desktop entry's"

for text in 540 600 15 20; do keys "$text" -k Return; done
expect_report 540 15 15.6 600 20 17.9
echo "the report reached the Wayland clipboard"

# From the right result back to the right pachymetry, and a new one.
keys -k Return -k Return 545
expect_fields 545 600 15 20 '' ''
expect_empty_clipboard
echo "an edit emptied both results and took the report off the clipboard"

keys -k Return -k Return -k Return -k Return
expect_report 545 15 15.4 600 20 17.9
keys -M ctrl n -m ctrl
expect_fields 0 0 0 0 '' ''
expect_empty_clipboard
echo "Ctrl+N started over"

# The menu's letter with Alt, then the item's; in the editor, the third
# piece, then "&Valider".
keys -M alt m -m alt
keys c
expect_wayland_window 'Formule de calcul'
keys -k Tab -k Tab -k End '+1'
keys -M alt v -m alt
expect_wayland_window 'Formule de calcul' gone
expect_wayland_window Tensival
# The focus is back in the right pachymetry, its "0" still selected:
# typing replaces it.
for text in 540 600 15 20; do keys "$text" -k Return; done
expect_report 540 15 16.6 600 20 18.9
echo "the formula editor opened from the menu, and the formula it saved was computed"
