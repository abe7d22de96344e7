#!/bin/bash
# An analysis of variance of the demo table STUDY in a real terminal: item B with GROUP as the
# grouping field and WEEK12 as the data field, Newman-Keuls comparisons, the summary printed to a
# file. Usage: aov_anova_print.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_run_program

e2e_compare_groups study 2 8
e2e_screen | grep -qF "Analysis of Variance Table" || e2e_fail "no analysis-of-variance table"
e2e_screen | grep -qF "  Treatment" || e2e_fail "no treatment row"
e2e_type "m"
e2e_keys Enter
e2e_wait_for "Please Press ENTER"
e2e_screen | grep -qF "Mean(PLAC) -Mean(HIGH) =" || e2e_fail "no comparison of the extreme groups"
e2e_keys Enter
e2e_wait_for "Homogeneous Populations, groups ranked"
e2e_wait_for "Choose (G)raphical comparison or Enter to skip:"
e2e_keys Enter
e2e_wait_for "Choose (P)rint results or Enter to skip:"
e2e_type "p"
e2e_keys Enter
e2e_wait_for "Choose print to (P)rinter or (F)ile :"
e2e_type "f"
e2e_keys Enter
e2e_wait_for "Enter name of output file :"
e2e_type "anova.txt"
e2e_keys Enter
e2e_wait_for_menu
report="$E2E_WORK/anova.txt"
[ -f "$report" ] || e2e_fail "no report file"
for text in "Independent Group Analysis Summary" "Grouping variable is GROUP" "Analysis variable is WEEK12" \
            "Analysis of Variance Table" "Newman-Keuls Multiple Comparisons Summary" "Gp  4  refers to GROUP=PLAC"; do
    grep -qF "$text" "$report" || e2e_fail "report lacks: $text"
done
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "aov anova print: ok"
