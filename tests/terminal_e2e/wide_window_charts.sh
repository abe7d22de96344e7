#!/bin/bash
# Charts in blocks mode in windows wider and taller than 80 x 25: the braille picture takes the
# room, and the text over it still reads in whole numbers, words and table rows. The box plot of
# STUDY at 120 x 40 and then 160 x 50, the scatter plot of HOUSES at 120 x 40.
# Usage: wide_window_charts.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

for program in QV21AOV1 QV21REG; do
    [ -x "$BUILD_DIR/apps/$program" ] || { echo "FAIL: $BUILD_DIR/apps/$program not built" >&2; exit 1; }
done

has_braille() { e2e_screen | LC_ALL=C grep -q $'\xe2[\xa0\xa1\xa2\xa3]'; }
# reads TEXT...: each TEXT stands on the screen as it is, blanks included.
reads() {
    local screen
    screen=$(e2e_screen)
    for text in "$@"; do grep -qF -- "$text" <<<"$screen" || e2e_fail "not read whole: $text"; done
}
# row_after TEXT: the text of the row below the one holding TEXT.
row_after() { e2e_screen | grep -A1 -F -- "$1" | sed -n 2p; }
resize() {
    e2e_tmux resize-window -t e2e -x "$1" -y "$2" >/dev/null 2>&1
    e2e_wait_until test "$(e2e_tmux display-message -p -t e2e '#{window_width}x#{window_height}')" = "$1x$2"
}

e2e_start TERM=xterm-256color LANG=C.UTF-8
resize 120 40

# 1. The box plot of WEEK4 by GROUP.
e2e_run_program QV21AOV1 QV_GRAPHICS=blocks
e2e_compare_groups STUDY 2 6
e2e_keys Enter
e2e_wait_for "Choose (G)raphical comparison or Enter to skip:"
e2e_type "g"
e2e_keys Enter
for size in "120 40" "160 50"; do
    resize $size
    e2e_wait_for "Press Esc to Continue:"
    e2e_wait_until has_braille
    reads "Minimum" "25th %tile" "Median" "75th %tile" "Maximum" "122.90" "133.05" "140.80" "159.70" "168.00" \
          "118.0" "153.6" "189.2" "-----------"
    # The rows of the table follow one another.
    [[ "$(row_after "122.90")" == LOW* ]] || e2e_fail "a row splits the table at $size"
    [[ "$(row_after "118.00      ")" == MED* ]] || e2e_fail "a row splits the table at $size"
done
e2e_keys Escape
e2e_wait_for "Choose (P)rint results or Enter to skip:"
e2e_keys Enter
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored

# 2. The scatter plot of PRICE on AREA.
resize 120 40
e2e_keys C-l
e2e_run_program QV21REG QV_GRAPHICS=blocks
e2e_open_table houses
e2e_type "b"
e2e_wait_for "Enter the INDEPENDENT (X) Variable:"
e2e_type "3"
e2e_keys Enter
e2e_wait_for "DEPENDENT"
e2e_type "8"
e2e_keys Enter
e2e_wait_for "Do you want to see a plot (y/N)"
e2e_type "y"
e2e_keys Enter
for prompt in "Label for X-Axis (AREA):" "Label for Y-Axis (PRICE):" "Minimum and Maximum for x-axis ( 30 , 230 ):" \
              "Minimum and Maximum for y-axis ("; do
    e2e_wait_for "$prompt"
    e2e_keys Enter
done
e2e_wait_for "Choose"
e2e_wait_until has_braille
reads "Esc:Exit" "R:replot" "430.0" "322.5" "215.0" "107.5" "0.00" "30.00" "80.00" "130.0" "180.0" "230.0" "AREA"
e2e_keys Escape
e2e_wait_for "Do you wish to examine the residuals (y/N)"
e2e_keys Enter
e2e_wait_for "Do you want to predict one or more values (y/N):"
e2e_keys Enter
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "wide window charts: ok"
