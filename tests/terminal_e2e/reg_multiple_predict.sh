#!/bin/bash
# A multiple regression and a prediction in a real terminal: QV21REG opens the demo table HOUSES,
# fits PRICE on five fields (pausing once before the variance table), and predicts PRICE for
# typed values, an empty answer keeping the value shown. Usage: reg_multiple_predict.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

[ -x "$BUILD_DIR/apps/QV21REG" ] || { echo "FAIL: $BUILD_DIR/apps/QV21REG not built" >&2; exit 1; }
e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_run_program QV21REG

e2e_open_table houses
e2e_wait_for "Database currently open is:houses.dbf"

e2e_type "c"
e2e_wait_for "field(s) to use(ie 1,3,2,5,4) (Enter cancels):"
e2e_type "3,4,5,6,7"
e2e_keys Enter
e2e_wait_for "DEPENDENT VARIABLE (Enter cancels):"
e2e_type "8"
e2e_keys Enter
e2e_wait_for "Dependent variable is PRICE,   5  independent variables, 75  cases."
e2e_screen | grep -q "^AREA          1.6625599" || e2e_fail "the AREA coefficient"
e2e_screen | grep -q "^R-Square = 0.9604            Adjusted R-Square = 0.9576" || e2e_fail "R-Square"
e2e_wait_for "Press Enter"
e2e_keys Enter
e2e_wait_for "Analysis of Variance to Test Regression Relation"
e2e_screen | grep -q "^Regression    406187.54         5  81237.507     335.02684      0.0000" || e2e_fail "the variance table"
e2e_wait_for "Do you want to plot residuals (y/N):"
e2e_keys Enter
e2e_wait_for "Predict Y values for the equation (y/N):"
e2e_type "y"
e2e_keys Enter
e2e_wait_for "Enter values to use in the prediction equation."
for value in 120 4 "" 5 200; do
    [ -n "$value" ] && e2e_type "$value"
    e2e_keys Enter
done
e2e_wait_for "Predicted PRICE for these values =  251.7217"
e2e_screen | grep -q "^AGE( 0 ): 0" || e2e_fail "the kept value of AGE"
e2e_wait_for "Calculate another (y/N)"
e2e_keys Enter
e2e_wait_for "Perform another analysis on same data set (y/N):"
e2e_keys Enter
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "multiple regression and prediction: ok"
