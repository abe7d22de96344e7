#!/bin/bash
# A window of 80 x 24 that the user goes on with: the view follows the cursor, so the prompts,
# the chart's key line and the warnings written on row 25 are read whole on the window's last row.
# Usage: short_window_prompts.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

[ -x "$BUILD_DIR/apps/QV21CROS" ] || { echo "FAIL: $BUILD_DIR/apps/QV21CROS not built" >&2; exit 1; }

# last_row_reads TEXT: the window's last row starts with TEXT.
last_row_reads() { [[ "$(e2e_screen | tail -n 1)" == "$1"* ]]; }
expect_last_row() { e2e_wait_until last_row_reads "$1"; }

# go_on_in_24_rows PROGRAM: starts it and goes on past the notice.
go_on_in_24_rows() {
    e2e_run_program "$1" QV_GRAPHICS=blocks
    e2e_wait_for "QUORVENT needs a window of 80 x 25."
    e2e_wait_for "Going on: rows 1-24, or 2-25 while the cursor or the newest text is on row 25."
    e2e_screen | grep -qF "Enlarge it, or press a key to go on." || e2e_fail "the notice does not say how to go on"
    e2e_keys Space
}

e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_tmux resize-window -t e2e -x 80 -y 24 >/dev/null 2>&1
[ "$(e2e_tmux display-message -p -t e2e '#{window_height}')" = 24 ] || e2e_fail "the window is not 24 rows high"

# 1. QV21AOV1: the missing-value notice, the offers after the t-test, the box plot's key line.
go_on_in_24_rows QV21AOV1
e2e_wait_for "Enter database to use (.DBF assumed):"
e2e_type "STUDY"
e2e_keys Enter
expect_last_row "Please press enter..."
e2e_keys Enter
e2e_wait_for_menu
e2e_type "b"
e2e_wait_for "Enter number of GROUPING variable to use (Enter cancels):"
e2e_type "2"
e2e_keys Enter
e2e_wait_for "Enter number of DATA field to use (Enter cancels):"
e2e_type "6"
e2e_keys Enter
expect_last_row "Choose (M)ultiple comparison or Enter to skip:"
e2e_keys Enter
expect_last_row "Choose (G)raphical comparison or Enter to skip:"
e2e_type "g"
e2e_keys Enter
expect_last_row "Press Esc to Continue:"
e2e_screen | grep -qF "HIGH        122.90      133.05      140.80      159.70      168.00" || e2e_fail "the quantile table is not read whole"
e2e_keys Escape
expect_last_row "Choose (P)rint results or Enter to skip:"
e2e_keys Enter
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored

# 2. QV21CROS: a typed table of 3, 1, 1, 3 has expected values below 5; the warning stands on row
# 25 while the question below the statistics takes the cursor on row 24.
e2e_keys C-l
go_on_in_24_rows QV21CROS
e2e_open_table survey
e2e_type "d"
e2e_wait_for "Choose to enter data from (D)atabase or (K)eyboard :"
e2e_type "k"
e2e_keys Enter
e2e_wait_for "Enter number of rows (2-7):"
e2e_type "2"
e2e_keys Enter
e2e_wait_for "Enter number of columns (2-10):"
e2e_type "2"
e2e_keys Enter
for count in 3 1 1 3; do
    sleep 0.2
    e2e_type "$count"
    e2e_keys Enter
done
e2e_wait_for "Choose (A)nother analysis (P)rint table (R)eturn to menu:"
expect_last_row "WARNING - SOME Expected values less than 5. Results may not be valid."
e2e_type "r"
e2e_keys Enter
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "short window prompts: ok"
