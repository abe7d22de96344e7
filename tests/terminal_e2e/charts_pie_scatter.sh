#!/bin/bash
# Two charts in a real terminal in blocks mode: QV21CROS draws the pie chart of the demo table
# SURVEY's age groups and QV21REG the scatter plot of HOUSES with its fitted line; the labels of
# each are read from the screen, Esc returns from each chart and the programs end at their menus.
# Usage: charts_pie_scatter.sh BUILD_DIR SOURCE_DIR
BUILD_DIR=$1
SOURCE_DIR=$2
source "$(dirname "$0")/e2e_lib.bash"

for program in QV21CROS QV21REG; do
    [ -x "$BUILD_DIR/apps/$program" ] || { echo "FAIL: $BUILD_DIR/apps/$program not built" >&2; exit 1; }
done

# Pixels drawn as characters: block elements (U+2580-U+259F, E2 96 80-9F in UTF-8) or braille
# patterns (U+2800-U+28FF, E2 A0-A3).
has_blocks() { e2e_screen | LC_ALL=C grep -q -e $'\xe2\x96[\x80-\x9f]' -e $'\xe2[\xa0\xa1\xa2\xa3]'; }

# shows_label TEXT: TEXT stands on a row once the blanks are taken out (the letters of a
# double-width label stand a few cells apart, with no pixels of their own glyphs between them).
shows_label() { e2e_screen | tr -d ' ' | grep -qF -- "$1"; }

# run PROGRAM: starts it in the working folder in blocks mode.
run() { e2e_run_program "$1" QV_GRAPHICS=blocks; }

e2e_start TERM=xterm-256color LANG=C.UTF-8

# 1. The pie chart of AGEGRP, with percent labels.
run QV21CROS
e2e_open_table survey
e2e_type "b"
e2e_wait_for "Enter ONE field to use (ie 3) (Enter cancels):"
e2e_answer 3
e2e_wait_for "P(I)e Chart:"
e2e_answer i
# Mode 1 has 40 columns, each two cells of the terminal wide: a phrase is still written together.
e2e_wait_for "Title(AGEGRP:survey.dbf):"
e2e_answer
e2e_wait_for "Incude percent in labels (y/N):"
e2e_answer y
e2e_wait_for "Choose R:Redo or Esc:End"
e2e_wait_for "AGEGRP:survey.dbf"
e2e_wait_until shows_label "45-5928%"
e2e_wait_until has_blocks
e2e_keys Escape
e2e_wait_for "P(I)e Chart:"
has_blocks && e2e_fail "blocks left on the text screen"
e2e_answer r
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored

# 2. The scatter plot of PRICE on AREA with the fitted line, then no residuals, no prediction.
e2e_keys C-l
run QV21REG
e2e_open_table houses
e2e_type "b"
e2e_wait_for "Enter the INDEPENDENT (X) Variable:"
e2e_answer 3
e2e_wait_for "DEPENDENT"
e2e_answer 8
e2e_wait_for "Do you want to see a plot (y/N)"
e2e_answer y
e2e_wait_for "Label for X-Axis (AREA):"
e2e_answer
e2e_wait_for "Label for Y-Axis (PRICE):"
e2e_answer
e2e_wait_for "Minimum and Maximum for x-axis ( 30 , 230 ):"
e2e_answer
e2e_wait_for "Minimum and Maximum for y-axis ("
e2e_answer
e2e_wait_for "Choose    Esc:Exit    R:replot"
e2e_wait_for "430.0"
e2e_wait_for "AREA"
e2e_wait_until has_blocks
e2e_keys Escape
e2e_wait_for "Do you wish to examine the residuals (y/N)"
has_blocks && e2e_fail "blocks left on the text screen"
e2e_answer
e2e_wait_for "Do you want to predict one or more values (y/N):"
e2e_answer
e2e_wait_for_menu
e2e_keys Escape
e2e_wait_for "EXIT-STATUS=0"
e2e_expect_restored
echo "pie chart and scatter plot: ok"
