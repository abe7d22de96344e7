#!/bin/bash
# QV21AOV1 in a terminal without UTF-8 and with NO_COLOR: the box in ASCII stand-ins, the
# highlight in reverse video and moved by the arrows; Ctrl-C ends the program and the terminal
# is restored all the same.
# Usage: plain_terminal_interrupt.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

REVERSE=$'\e[7m'

e2e_start TERM=xterm-256color LANG=C NO_COLOR=1
e2e_run_program
e2e_reach_menu

e2e_screen | grep -qF '+--' || e2e_fail "menu box corner not shown as +"
e2e_screen | grep -qF '| A) Choose another database to use' || e2e_fail "menu line not inside an ASCII box"
e2e_screen | grep -q '[┌─│]' && e2e_fail "box-drawing characters sent to a terminal that is not UTF-8"
e2e_screen_with_attributes | grep -q $'\e\\[3[0-7]m\\|\e\\[4[0-7]m' && e2e_fail "colours sent although NO_COLOR is set"

first=$(e2e_highlighted_row "$REVERSE")
[ -n "$first" ] || e2e_fail "no menu line in reverse video"
e2e_keys Down
e2e_wait_until e2e_row_is_highlighted "$REVERSE" $((first + 1))

# The shell drops the rest of the command line when the program dies of SIGINT: ask it apart.
e2e_keys C-c
E2E_RUNNING=0
e2e_wait_for_prompt
e2e_type 'echo "EXIT-STATUS""=$?"'
e2e_keys Enter
e2e_wait_for "EXIT-STATUS=130"
e2e_expect_restored
echo "PASS"
