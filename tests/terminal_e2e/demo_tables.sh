#!/bin/bash
# The demo tables in a real terminal: QV21AOV1 lists them, opens one by name, shows its missing
# values and names it in the status line; switching to QV21CROS opens the same table without a
# question. Usage: demo_tables.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
e2e_run_program

e2e_wait_for "Enter database to use (.DBF assumed):"
for table in HOUSES.DBF STUDY.DBF SURVEY.DBF; do
    e2e_screen | grep -qF "$table" || e2e_fail "$table not listed"
done
e2e_type "study"
e2e_keys Enter
e2e_wait_for "Missing Values Defined for database:study.dbf"
e2e_screen | grep -qF "AGE#99" || e2e_fail "the code of AGE not shown"
e2e_wait_for "Please press enter..."
e2e_keys Enter
e2e_wait_for "Active file:STUDY.DBF"
e2e_screen | grep -qF "RECORDS= 100" || e2e_fail "record count not in the status line"
e2e_wait_for_menu

# The second line of the menu file is QV21CROS: it starts with the same table.
e2e_type "2"
e2e_wait_for "Missing Values Defined for database:study.dbf"
e2e_screen | grep -qF "Enter dBase III file to use" && e2e_fail "QV21CROS asked for a table"
e2e_wait_for "Press Enter"
e2e_keys Enter
e2e_wait_for "Database currently open is:study.dbf"
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "demo tables: ok"
