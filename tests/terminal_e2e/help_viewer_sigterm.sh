#!/bin/bash
# SIGTERM to QV21AOV1 while its help viewer has the terminal: the viewer is ended with it, and
# the terminal is given back to the shell as it was found (no alternate screen, cursor shown).
# Usage: help_viewer_sigterm.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_run_program
e2e_reach_menu
e2e_keys F1
e2e_wait_for "User's Help"

shell_pid=$(e2e_tmux display-message -p -t e2e '#{pane_pid}')
program_pid=$(pgrep -P "$shell_pid" -x QV21AOV1)
[ -n "$program_pid" ] || e2e_fail "QV21AOV1 is not a child of the window's shell"
viewer_pid=$(pgrep -P "$program_pid" -x hypview)
[ -n "$viewer_pid" ] || e2e_fail "the help viewer is not a child of QV21AOV1"

kill -TERM "$program_pid"
e2e_wait_for "EXIT-STATUS=143"
viewer_gone() { ! kill -0 "$viewer_pid" 2>/dev/null; }
e2e_wait_until viewer_gone
e2e_expect_restored
echo "PASS"
