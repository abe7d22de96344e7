#!/bin/bash
# The graphics screens of the demonstration in a real terminal (tmux, shown in braille with the
# text layer as characters): the text of each graphics screen readable, F12 saving a 4:3 PNG of
# a graphics screen, the text screen restored exactly on the way back, and the terminal restored
# after Esc and after Ctrl-C while a graphics screen is shown.
# Usage: graphics_screens.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

DEMO="$BUILD_DIR/tests/graphics_demo"
[ -x "$DEMO" ] || { echo "FAIL: $DEMO not built" >&2; exit 1; }

# run_demo [VAR=VALUE...]: starts the demonstration with that environment.
run_demo() {
    e2e_run_command "$DEMO" "$@"
    e2e_wait_for "Press a key for the graphics screens, Esc to end."
}

# Braille patterns are U+2800-U+28FF: E2 A0-A3 in UTF-8.
has_braille() { e2e_screen | LC_ALL=C grep -q $'\xe2[\xa0\xa1\xa2\xa3]'; }

# The width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

e2e_start TERM=xterm-256color LANG=C.UTF-8

# 1. Through every page and back; the terminal is asked what it can show (tmux: no pixels).
run_demo
text_before=$(e2e_screen)
e2e_keys x
e2e_wait_for "Mode 2: lines, pen strings, circles, arcs, image, glyph bytes"
# The prompt goes after 50 polls of 2 clock ticks, as the charts' prompts do.
e2e_wait_for "Press a key for mode 1 (Esc ends)"
e2e_wait_until has_braille
e2e_wait_for "   12.50"
e2e_wait_for "GLYPH"

e2e_keys F12
e2e_wait_until test -s "$E2E_WORK/screen01.png"
sleep 0.3
[ "$(png_size "$E2E_WORK/screen01.png")" = 640x480 ] || e2e_fail "F12 picture is $(png_size "$E2E_WORK/screen01.png"), not 640x480"

e2e_keys x
e2e_wait_for "Mode 1: the pie chart's tiles"
e2e_keys x
e2e_wait_for "Mode 3: 720 x 348, text in cells of 9 x 14"
e2e_wait_for "-1.5"
e2e_keys F12
e2e_wait_until test -s "$E2E_WORK/screen02.png"
sleep 0.3
[ "$(png_size "$E2E_WORK/screen02.png")" = 720x540 ] || e2e_fail "F12 picture of mode 3 is $(png_size "$E2E_WORK/screen02.png")"

e2e_keys x
e2e_wait_for "Press a key for the graphics screens, Esc to end."
has_braille && e2e_fail "braille left on the text screen"
[ "$(e2e_screen)" = "$text_before" ] || e2e_fail "the text screen is not as it was before the graphics screens"
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored

# 2. Esc while a graphics screen is shown, here the text layer alone.
e2e_keys C-l
run_demo QV_GRAPHICS=text
e2e_keys x
e2e_wait_for "Mode 2: lines"
e2e_wait_for "   12.50"
has_braille && e2e_fail "braille shown although QV_GRAPHICS=text"
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
has_braille && e2e_fail "braille left after Esc"
e2e_expect_restored

# 3. Ctrl-C while a graphics screen is shown; the shell drops the rest of the command line when
#    the program dies of SIGINT, so the status is asked apart.
e2e_keys C-l
run_demo
e2e_keys x
e2e_wait_for "Mode 2: lines"
e2e_keys C-c
E2E_RUNNING=0
e2e_wait_for_prompt
e2e_type 'echo "EXIT-STATUS""=$?"'
e2e_keys Enter
e2e_wait_for "EXIT-STATUS=130"
e2e_expect_restored
echo "PASS"
