#!/bin/bash
# The suite installed into a fresh prefix and started by `quorvent` in a new folder: the offer to
# set the folder up, declined and then taken, the files copied (a file already there kept), the
# database question, F1 showing the installed help when the folder has none, the switch to
# QV21CROS found beside the installed programs (the build folder is not on PATH), and
# `quorvent QV21REG`.
# Usage: installed_use.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

e2e_start TERM=xterm-256color LANG=C.UTF-8 PATH=/usr/bin:/bin
prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"
for file in bin/quorvent bin/QV21AOV1 bin/QV21CROS bin/QV21REG bin/qvreplay bin/hypview \
    share/quorvent/QVMENU.INI share/man/man1/quorvent.1 share/man/man1/qvreplay.1; do
    [ -e "$prefix/$file" ] || e2e_fail "not installed: $file"
done

folder="$E2E_WORK/own tables"
mkdir "$folder"
printf '\r\n2\r\n7,1,0,7\r\n' >"$folder/qvent.ini"  # the user's own settings stay as they are
kept=$(cat "$folder/qvent.ini")

# Declined: nothing copied, no program started.
e2e_type "cd '$folder' && '$prefix/bin/quorvent'; echo \"EXIT-STATUS\"\"=\$?\""
e2e_keys Enter
E2E_RUNNING=1
e2e_wait_for "Set it up as a QUORVENT working folder? [Y/n]"
e2e_type n
e2e_keys Enter
e2e_wait_for "EXIT-STATUS=1"
e2e_screen | grep -qF "Not set up" || e2e_fail "declining is not answered"
[ "$(ls "$folder")" = qvent.ini ] || e2e_fail "files copied though declined: $(ls "$folder")"
e2e_keys C-l

e2e_type "cd '$folder' && '$prefix/bin/quorvent'; echo \"EXIT-STATUS\"\"=\$?\""
e2e_keys Enter
E2E_RUNNING=1
e2e_wait_for "has no QVMENU.INI."
e2e_wait_for "Set it up as a QUORVENT working folder? [Y/n]"
e2e_keys Enter
e2e_wait_for "Copy the demonstration tables too? [y/N]"
e2e_type y
e2e_keys Enter
e2e_wait_for "Enter database to use (.DBF assumed):"
for file in QVMENU.INI quorvent.hlp BAR1.IMG HOUSES.DBF HOUSES.MV STUDY.DBF SURVEY.MV; do
    [ -f "$folder/$file" ] || e2e_fail "not copied: $file"
done
[ "$(cat "$folder/qvent.ini")" = "$kept" ] || e2e_fail "qvent.ini of the folder replaced"
e2e_screen | grep -qF "HOUSES.DBF" || e2e_fail "the copied tables are not listed"

e2e_type HOUSES
e2e_keys Enter
e2e_wait_for "Missing Values Defined for database:HOUSES.dbf"
e2e_wait_for "Please press enter..."
e2e_keys Enter
e2e_wait_for_menu
# The help file of the folder removed: F1 shows the installed one.
rm "$folder/quorvent.hlp"
e2e_keys F1
e2e_wait_for "User's Help"
e2e_keys Escape
e2e_wait_for_menu
# The QVMENU.INI line of QV21CROS: the table goes with it.
e2e_type 2
e2e_wait_for "Missing Values Defined for database:HOUSES.dbf"
e2e_wait_for "Press Enter"
e2e_keys Enter
e2e_wait_for "D) Crosstabulations, Chi-Square"
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_wait_for_prompt

# Set up already: `quorvent QV21REG` asks nothing and starts that program.
e2e_keys C-l
rm -f "$folder/pass.qvx"
e2e_type "'$prefix/bin/quorvent' qv21reg; echo \"EXIT-STATUS\"\"=\$?\""
e2e_keys Enter
E2E_RUNNING=1
e2e_wait_for "Enter dBase III file to use (.DBF assumed):"
e2e_screen | grep -qF "QVMENU.INI" && e2e_fail "asked to set up a folder that has QVMENU.INI"
e2e_keys Enter
e2e_wait_for "Enter letter of choice:"
e2e_type c
e2e_keys Enter
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "PASS"
