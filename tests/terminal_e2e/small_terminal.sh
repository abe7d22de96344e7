#!/bin/bash
# A terminal of 80 x 24, the size most open at: the program says it needs 80 x 25 and waits; when
# the window grows it goes on, and in a window that stays small a key goes on with what there is.
# Usage: small_terminal.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_tmux resize-window -t e2e -x 80 -y 24 >/dev/null 2>&1
e2e_run_program
e2e_wait_for "QUORVENT needs a window of 80 x 25."
e2e_screen | grep -qF "This one is 80 x 24." || e2e_fail "the size of the window not told"

# The window grows: the dialog is drawn, and the menu reached.
e2e_tmux resize-window -t e2e -x 80 -y 25 >/dev/null 2>&1
e2e_reach_menu

# It shrinks again: the message comes back; a key goes on in the small window.
e2e_tmux resize-window -t e2e -x 80 -y 24 >/dev/null 2>&1
e2e_wait_for "QUORVENT needs a window of 80 x 25."
e2e_keys Space
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "small terminal: ok"
