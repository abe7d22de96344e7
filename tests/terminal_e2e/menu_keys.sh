#!/bin/bash
# QV21AOV1 in a real terminal (tmux, xterm-256color, UTF-8): the menu box drawn with box-drawing
# characters, arrow, Home/End and F1 keys decoded, the help viewer run and left, Esc ending the
# program and the terminal restored.
# Usage: menu_keys.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

BAR=$'\e[30m\e[47m'  # black on light grey: the menu highlight

e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_run_program
e2e_reach_menu

e2e_screen | grep -q '┌──' || e2e_fail "menu box not drawn with box-drawing characters"
e2e_screen | grep -q '└──' || e2e_fail "menu box has no bottom corner"
e2e_screen | grep -qF '│ A) Choose another database to use' || e2e_fail "first menu line not inside the box"

first=$(e2e_highlighted_row "$BAR")
[ -n "$first" ] || e2e_fail "no menu line highlighted"
e2e_screen | sed -n "${first}p" | grep -qF 'A) Choose another database to use' || e2e_fail "highlight not on item A"

e2e_keys Down
e2e_wait_until e2e_row_is_highlighted "$BAR" $((first + 1))
e2e_keys Up
e2e_wait_until e2e_row_is_highlighted "$BAR" "$first"
# Up from line 1 goes round to the quit line; End goes there too, Home back to line 1.
e2e_keys Up
e2e_wait_until e2e_highlighted_row_shows "$BAR" "Esc) QUIT:End the program"
e2e_keys Home
e2e_wait_until e2e_row_is_highlighted "$BAR" "$first"
e2e_keys End
e2e_wait_until e2e_highlighted_row_shows "$BAR" "Esc) QUIT:End the program"
e2e_keys Right  # moves up, like Up
e2e_wait_until e2e_highlighted_row_shows "$BAR" "3) Regression"
e2e_keys Home

# F1: the help viewer runs in the same terminal, and Esc leaves it for the menu again.
e2e_keys F1
e2e_wait_for "User's Help"
e2e_keys Escape
e2e_wait_for_menu
e2e_wait_until e2e_row_is_highlighted "$BAR" "$first"

e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "PASS"
