#!/bin/bash
# The bytes a chart that waits for a key sends to the terminal: QV21CROS draws the pictograph of
# the demo table SURVEY (frequencies of AGEGRP, the demo picture BAR1.IMG) in a private tmux
# window, then its output is counted for SECONDS seconds while it waits, for each means in
# turn. Run by hand: bash bench/waiting_chart_bytes.sh BUILD_DIR [SECONDS] [MEANS...]
# (MEANS: kitty, sixel, blocks; all three by default; WAIT_BEFORE=S starts counting S seconds
# after the chart is asked for, 1 by default). tmux passes no pixels, but the program
# writes what it would send to a terminal that shows them, and the pane's output is what counts.
BUILD_DIR=$1
SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_WAITED=${2:-10}
shift $(($# > 2 ? 2 : $#))
MEANS=("$@")
[ ${#MEANS[@]} -eq 0 ] && MEANS=(kitty sixel blocks)
source "$SOURCE_DIR/tests/terminal_e2e/e2e_lib.bash"

for means in "${MEANS[@]}"; do
    e2e_start TERM=xterm-256color LANG=C.UTF-8
    e2e_run_program QV21CROS QV_GRAPHICS="$means"
    e2e_open_table survey
    e2e_type "b"
    e2e_wait_for "Enter ONE field to use"
    e2e_type "3"
    e2e_keys Enter
    e2e_wait_for "(D)raw bar chart"
    e2e_type "d"
    e2e_keys Enter
    # The demo picture, another frequency a picture (4), the default title.
    e2e_wait_for "Choose image file to use for graph (BAR1):"
    e2e_keys Enter
    e2e_wait_for "Change?(y/N):"
    e2e_type "y"
    e2e_keys Enter
    e2e_wait_for "Enter frequency per image:"
    e2e_type "4"
    e2e_keys Enter
    # The title is asked on the graphics screen, which tmux shows in characters alone.
    sleep 1.5
    e2e_keys Enter
    # Counted from the chart's first frame on: its prompt is erased after its polls (some 5 s),
    # then only the wait goes on.
    sleep "${WAIT_BEFORE:-1}"
    out=$(mktemp)
    e2e_tmux pipe-pane -t e2e -o "cat >>'$out'"
    sleep "$SECONDS_WAITED"
    e2e_tmux pipe-pane -t e2e
    sleep 0.2
    bytes=$(stat -c %s "$out")
    # Pictures begin with a kitty transmission or a sixel image.
    frames=$(LC_ALL=C grep -a -o -e $'\x1b_Ga=T' -e $'\x1bP0;0;0q' "$out" | wc -l)
    rm -f "$out"
    echo "$means: $bytes bytes in $SECONDS_WAITED s, $frames pictures"
    e2e_keys Escape
    e2e_cleanup
    trap e2e_cleanup EXIT
done
