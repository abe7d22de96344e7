# Shared steps of the end-to-end runs: a private tmux server with one 80 x 25 window, a working
# folder holding a copy of the suite's data, and waits that poll the screen with a deadline.
#
# A script sets BUILD_DIR and SOURCE_DIR, sources this file, calls e2e_start with the
# environment the shell in the window should have, and uses the helpers below.

set -u

BUILD_DIR=$(cd "$BUILD_DIR" && pwd) || exit 1
SOURCE_DIR=$(cd "$SOURCE_DIR" && pwd) || exit 1
E2E_SOCKET="qv-e2e-$$-$RANDOM"
E2E_RUNNING=0  # the program runs: its end, unless waited for, fails the wait at once
E2E_WORK=""
E2E_TIMEOUT=${E2E_TIMEOUT:-20}

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1
    if [ -n "$E2E_WORK" ]; then
        # The shell in the window may still be on its way out.
        for _ in 1 2 3 4 5; do rm -rf "$E2E_WORK" 2>/dev/null && break; sleep 0.2; done
    fi
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    e2e_tmux capture-pane -p -t e2e >&2 2>/dev/null
    echo "--- with attributes:" >&2
    e2e_tmux capture-pane -p -e -t e2e 2>/dev/null | cat -v >&2
    exit 1
}

# e2e_start VAR=VALUE...: the working folder and the tmux window with a plain bash in it.
e2e_start() {
    command -v tmux >/dev/null || { echo "FAIL: tmux is not installed" >&2; exit 1; }
    for program in QV21AOV1 hypview; do
        [ -x "$BUILD_DIR/apps/$program" ] || { echo "FAIL: $BUILD_DIR/apps/$program not built" >&2; exit 1; }
    done
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e.XXXXXX")
    cp -R "$SOURCE_DIR/data/." "$E2E_WORK/"
    rm -f "$E2E_WORK/pass.qvx"
    # The menu file of the run, so the menu is known whatever the demo data say.
    printf 'QV21AOV1,Group comparisons\r\nQV21CROS,Frequencies and tables\r\nQV21REG,Regression\r\n' >"$E2E_WORK/QVMENU.INI"
    e2e_tmux new-session -d -x 80 -y 25 -s e2e \
        env -u LC_ALL -u LC_CTYPE -u NO_COLOR -u TMUX "$@" PS1='E2E-PROMPT$ ' HISTFILE=/dev/null \
        bash --norc --noprofile -i \
        || e2e_fail "tmux did not start"
    e2e_tmux set-option -t e2e status off >/dev/null
    e2e_tmux resize-window -t e2e -x 80 -y 25 >/dev/null 2>&1
    e2e_wait_for_prompt
}

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }
e2e_screen_with_attributes() { e2e_tmux capture-pane -p -e -t e2e; }
e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }
# Typed text, not key names.
e2e_type() { e2e_tmux send-keys -t e2e -l "$1"; }

# e2e_wait_for TEXT: until TEXT stands on the screen.
e2e_wait_for() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    local screen
    while ((SECONDS < deadline)); do
        screen=$(e2e_screen)
        if grep -qF -- "$1" <<<"$screen"; then
            [[ $1 == EXIT-STATUS=* ]] && E2E_RUNNING=0
            return 0
        fi
        if ((E2E_RUNNING)) && grep -q '^EXIT-STATUS=' <<<"$screen"; then
            e2e_fail "the program ended while waiting for: $1"
        fi
        sleep 0.1
    done
    e2e_fail "waited in vain for: $1"
}

# e2e_wait_until COMMAND...: until the command succeeds.
e2e_wait_until() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        "$@" && return 0
        sleep 0.1
    done
    e2e_fail "waited in vain until: $*"
}

# The row (1-25) of the menu line shown in the bar colours: a line of the box (it has the
# box's vertical bar) with the given attribute sequence in it. Empty when there is none.
e2e_highlighted_row() {
    local attribute=$1
    e2e_screen_with_attributes | awk -v attribute="$attribute" \
        'index($0, "│") && index($0, attribute) { print NR; exit }
         index($0, "|") && index($0, attribute) { print NR; exit }'
}

e2e_row_is_highlighted() { [ "$(e2e_highlighted_row "$1")" = "$2" ]; }

# e2e_highlighted_row_shows ATTRIBUTE TEXT: the highlighted menu line holds TEXT.
e2e_highlighted_row_shows() {
    local row
    row=$(e2e_highlighted_row "$1")
    [ -n "$row" ] && e2e_screen | sed -n "${row}p" | grep -qF -- "$2"
}

# e2e_wait_for_menu: until the menu waits for a key. The menu discards the keys waiting in the
# keyboard buffer before it draws its box, so a key sent while only the status lines stand could
# be lost; one sent after the box (its quit line) is on the screen is taken.
e2e_wait_for_menu() { e2e_wait_for "Esc) QUIT:End the program"; }

# e2e_run_command PATH [VAR=VALUE...]: runs PATH in the working folder with that environment; its
# exit status appears on the screen after it ends. The marker is typed quoted in two pieces, so a
# command line wrapped at the edge never shows it at the start of a row before the program ended.
e2e_run_command() {
    local path=$1
    shift
    e2e_type "cd '$E2E_WORK' && env $* '$path'; echo \"EXIT-STATUS\"\"=\$?\""
    e2e_keys Enter
    E2E_RUNNING=1
}

# e2e_run_program [PROGRAM [VAR=VALUE...]]: a program of the suite, QV21AOV1 unless named.
e2e_run_program() {
    local program=${1:-QV21AOV1}
    shift $(($# > 0 ? 1 : 0))
    e2e_run_command "$BUILD_DIR/apps/$program" "$@"
}

# e2e_answer [TEXT]: types TEXT, when there is one, and Enter, as a user answers a line prompt.
e2e_answer() {
    [ -n "${1:-}" ] && e2e_type "$1"
    e2e_keys Enter
}

# e2e_open_table NAME: from the table question of QV21CROS or QV21REG, opens NAME and goes past
# its missing values to the menu.
e2e_open_table() {
    e2e_wait_for "Enter dBase III file to use (.DBF assumed):"
    e2e_answer "$1"
    e2e_wait_for "Press Enter"
    e2e_answer
    e2e_wait_for_menu
}

# From the start of QV21AOV1 to its menu: no table is chosen (empty answer, then C).
e2e_reach_menu() {
    e2e_wait_for "Enter database to use (.DBF assumed):"
    e2e_keys Enter
    e2e_wait_for "Enter letter of choice:"
    e2e_type "c"
    e2e_keys Enter
    e2e_wait_for_menu
}

# e2e_wait_for_prompt: until the shell waits with an empty command line.
e2e_wait_for_prompt() { e2e_wait_until e2e_screen_has_line_starting 'E2E-PROMPT\$$'; }

# After the program ended: the shell is back and the terminal is as it was.
e2e_expect_restored() {
    e2e_wait_for_prompt
    [ "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen"
    [ "$(e2e_tmux display-message -p -t e2e '#{cursor_flag}')" = 1 ] || e2e_fail "cursor still hidden"
    e2e_keys C-l
    e2e_type 'echo "MODES:$(stty -a | tr " ;" "\n\n" | grep -x -e icanon -e -icanon -e echo -e -echo -e icrnl -e -icrnl | sort | tr "\n" ,)"'
    e2e_keys Enter
    e2e_wait_for "MODES:"
    e2e_wait_until e2e_screen_has_line_starting "MODES:"
    e2e_screen | grep -q '^MODES:echo,icanon,icrnl,$' || e2e_fail "terminal modes not restored"
}

e2e_screen_has_line_starting() { e2e_screen | grep -q "^$1"; }

# e2e_compare_groups TABLE GROUPING DATA: from the database question, opens TABLE, goes past its
# missing values and runs item B of QV21AOV1 on the fields numbered GROUPING and DATA, up to the
# offer of multiple comparisons.
e2e_compare_groups() {
    e2e_wait_for "Enter database to use (.DBF assumed):"
    e2e_type "$1"
    e2e_keys Enter
    e2e_wait_for "Please press enter..."
    e2e_keys Enter
    e2e_wait_for_menu
    e2e_type "b"
    e2e_wait_for "Enter number of GROUPING variable to use (Enter cancels):"
    e2e_type "$2"
    e2e_keys Enter
    e2e_wait_for "Enter number of DATA field to use (Enter cancels):"
    e2e_type "$3"
    e2e_keys Enter
    e2e_wait_for "Choose (M)ultiple comparison or Enter to skip:"
}
