#!/bin/bash
# A printer command that never returns: after a second row 25 says so, Esc ends the job (the
# spooler and what it started) and the destination is asked again with the reason; the report
# then goes to a file. Usage: printer_wait.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8
mkdir "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/lp" <<'SCRIPT'
#!/bin/sh
cat > /dev/null
echo $$ > "$(dirname "$0")/lp.pid"
exec sleep 600
SCRIPT
chmod +x "$E2E_WORK/bin/lp"
e2e_run_program QV21AOV1 "PATH=$E2E_WORK/bin:$PATH"

e2e_compare_groups study 2 8
e2e_keys Enter
e2e_wait_for "Choose (G)raphical comparison or Enter to skip:"
e2e_keys Enter
e2e_wait_for "Choose (P)rint results or Enter to skip:"
e2e_type "p"
e2e_keys Enter
e2e_wait_for "Choose print to (P)rinter or (F)ile :"
e2e_type "p"
e2e_keys Enter
e2e_wait_for "Printing... Esc abandons the job"
e2e_screen | sed -n 25p | grep -qF "Printing... Esc abandons the job" || e2e_fail "the notice is not on row 25"
[ -s "$E2E_WORK/bin/lp.pid" ] || e2e_fail "the spooler did not start"
lp_pid=$(cat "$E2E_WORK/bin/lp.pid")
e2e_keys Escape
e2e_wait_for "Printing abandoned: the job was ended with Esc"
e2e_wait_for "Choose print to (P)rinter or (F)ile :"
lp_gone() { [ ! -e "/proc/$lp_pid" ] || grep -q '^[^)]*) Z' "/proc/$lp_pid/stat"; }
e2e_wait_until lp_gone
e2e_type "f"
e2e_keys Enter
e2e_wait_for "Enter name of output file :"
e2e_type "anova.txt"
e2e_keys Enter
e2e_wait_for_menu
grep -qF "Independent Group Analysis Summary" "$E2E_WORK/anova.txt" || e2e_fail "the report did not reach the file"
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "PASS"
