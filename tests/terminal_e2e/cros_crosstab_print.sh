#!/bin/bash
# A cross-tabulation of the demo table SURVEY in a real terminal: QV21CROS opens it, item D counts
# SEX by SMOKER from the database (the code ? of SMOKER left out), shows the grid with chi-square,
# Yates and Fisher, and prints the table to a file. Usage: cros_crosstab_print.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

[ -x "$BUILD_DIR/apps/QV21CROS" ] || { echo "FAIL: $BUILD_DIR/apps/QV21CROS not built" >&2; exit 1; }
e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_run_program QV21CROS

e2e_open_table survey
e2e_wait_for "Database currently open is:survey.dbf"

e2e_type "d"
e2e_wait_for "Choose to enter data from (D)atabase or (K)eyboard :"
e2e_type "d"
e2e_keys Enter
e2e_wait_for "Enter TWO fields to use (ie 1,3) (Enter cancels):"
e2e_screen | grep -qF " 2 )SEX" || e2e_fail "no field list"
e2e_type "2,6"
e2e_keys Enter
e2e_wait_for "Choose (A)nother analysis (P)rint table (R)eturn to menu:"
e2e_screen | grep -qF "SMOKER" || e2e_fail "no column field name"
e2e_screen | grep -qF "CHI SQUARE    =" || e2e_fail "no chi-square line"
e2e_screen | grep -qF "YATES CHI SQ  =" || e2e_fail "no Yates line"
e2e_screen | grep -qF "FISHER EXACT TEST  (one tail)" || e2e_fail "no Fisher line"
e2e_screen | grep -qF "Cases deleted from analysis because of missing values:" || e2e_fail "no missing count"
e2e_screen | grep -qF "┼─────┼─────┼" || e2e_fail "no grid in box-drawing characters"
e2e_type "p"
e2e_keys Enter
e2e_wait_for "Choose print to (P)rinter or (F)ile :"
e2e_type "f"
e2e_keys Enter
e2e_wait_for "Enter name of output file:"
e2e_type "crosstab.txt"
e2e_keys Enter
e2e_wait_for "Choose (A)nother analysis (P)rint table (R)eturn to menu:"
e2e_type "r"
e2e_keys Enter
e2e_wait_for_menu
report="$E2E_WORK/crosstab.txt"
[ -f "$report" ] || e2e_fail "no report file"
for text in " 2-Way Contingency Table" " SEX       SMOKER" "  COL PCT |    N|    Y|   TOTAL" \
            "CHI SQUARE    =" "YATES CHI SQ  =" "FISHER EXACT TEST  (one tail)            p value ="; do
    grep -qF -- "$text" "$report" || e2e_fail "report lacks: $text"
done
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "cros crosstab print: ok"
