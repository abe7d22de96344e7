#!/bin/bash
# QV21AOV1 ended by the general error handler (a colour the screen refuses): the error line, the
# wait for Enter, then exit status 1 and the terminal restored.
# Usage: error_end.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
printf '\r\n2\r\n99,0,0,7\r\n' >"$E2E_WORK/qvent.ini"
e2e_run_program
e2e_wait_for "-->ERROR ... REF: 5"
e2e_wait_for "PRESS ENTER"
e2e_keys Enter
e2e_wait_for "EXIT-STATUS=1"
e2e_expect_restored
echo "PASS"
