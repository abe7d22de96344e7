#!/bin/bash
# F12 saves the screen under the next free number and never through a link planted at a name;
# when no picture can be saved, one line on the last row says so, and the next key takes it away.
# Usage: screen_picture_files.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
ln -s "$E2E_WORK/outside.png" "$E2E_WORK/screen01.png"
e2e_run_program
e2e_reach_menu

e2e_keys F12
e2e_wait_until test -s "$E2E_WORK/screen02.png"
[ -e "$E2E_WORK/outside.png" ] && e2e_fail "the picture was written through the link"
[ -L "$E2E_WORK/screen01.png" ] || e2e_fail "the link was touched"

# Every number taken: the picture cannot be saved.
for n in $(seq 3 999); do
    : >"$E2E_WORK/screen$(printf '%02d' "$n").png"
done
e2e_keys F12
e2e_wait_for "Picture not saved: screenNN.png: File exists"
e2e_screen | sed -n 25p | grep -qF "Picture not saved" || e2e_fail "the notice is not on row 25"
e2e_keys Down
notice_gone() { ! e2e_screen | grep -qF "Picture not saved"; }
e2e_wait_until notice_gone
e2e_screen | grep -qF "Esc) QUIT:End the program" || e2e_fail "the menu is not shown again"
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "PASS"
