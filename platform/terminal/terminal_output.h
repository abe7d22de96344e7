// Turns the cell model of the text screen into terminal output: ANSI/xterm sequences that
// bring the terminal from the last frame shown to the current one.
//
// Only cells that changed since the last frame are sent, unless a full redraw is asked for
// (at the start, after a resize, after another program used the terminal). The PC colours
// become the 16 ANSI colours (the two orders differ); code page 437 becomes Unicode in a
// UTF-8 locale and ASCII stand-ins elsewhere. Without colours (NO_COLOR), cells on a
// non-black background are shown in reverse video so highlights and bars stay visible.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace qv::platform {

struct TerminalStyle {
    bool unicode = true;  // characters as UTF-8; otherwise ASCII stand-ins
    bool colour = true;   // 16 colours; otherwise plain and reverse video
};

// The style for this environment: UTF-8 when the locale variables (LC_ALL, then LC_CTYPE,
// then LANG, the first one set and not empty) name UTF-8; no colour when NO_COLOR is set and
// not empty. Arguments are the variables' values, null when unset.
TerminalStyle StyleFromEnvironment(const char* lcAll, const char* lcCtype, const char* lang, const char* noColor);

// The ASCII stand-in of a code page 437 character ('+' for corners, '-' '=' '|' for lines,
// '#' for shades and blocks, the base letter for accented ones).
char AsciiStandIn(uint8_t character);

// The ANSI colour number (0-15) of a PC colour number (0-15).
int AnsiColourOf(int pcColour);

// The first of `visible` rows of a view of `rows` rows that follows the cursor's `cursorRow`
// (all counted from 1): the lowest view that holds the cursor when `lastRowNewer` (the last row
// changed after the first), else the highest.
int ViewTop(int rows, int visible, int cursorRow, bool lastRowNewer = false);

// The last row of the terminal that the host's own notices may use: the screen's 25th, or the
// last one a smaller terminal shows (0 x 0: a terminal that does not say).
int LastShownRow(int terminalRows);

// The lines of the notice shown in a terminal of `rows` x `columns`, smaller than 80 x 25: its
// words wrapped to the width, what cannot be had at that height left out, and always how to go on.
std::vector<std::string> SmallWindowNotice(int rows, int columns);

class TerminalOutput {
public:
    explicit TerminalOutput(TerminalStyle style) : style_(style) {}

    // The bytes that show `screen`, its cursor position and its cursor visibility.
    // `forceCursorVisible` shows the cursor even where the screen hides it (a line is read).
    std::string render(const TextScreen& screen, bool forceCursorVisible = false);

    // The next render redraws everything (clearing the terminal first) and sets the cursor
    // afresh: what the terminal shows is no longer known.
    void invalidate() {
        valid_ = false;
        cursorVisible_ = -1;
    }

    // The part of the screen the terminal can show, when it is smaller than 80 x 25 (a zero
    // means all of it). Cells outside it are left out, so they cannot land on the last row or
    // column; the next render redraws everything. With fewer rows the view follows the cursor:
    // in 24 rows it shows rows 2-25 while the cursor is on row 25, rows 1-24 while it is on row
    // 1, and between them rows 2-25 when row 25 changed after row 1 (a warning or a status line
    // written there last), else rows 1-24.
    void setVisibleSize(int rows, int columns);
    // The screen row shown on the terminal's first row.
    int topRow() const { return top_; }

    const TerminalStyle& style() const { return style_; }

private:
    void appendCell(std::string& out, const Cell& cell);
    void appendAttribute(std::string& out, uint8_t attribute);
    void moveTo(std::string& out, int row, int column);

    TerminalStyle style_;
    bool valid_ = false;
    int visibleRows_ = TextScreen::kRows;
    int visibleColumns_ = TextScreen::kColumns;
    int top_ = 1;
    // When the first and the last row last changed, counted in frames.
    std::array<Cell, TextScreen::kColumns> firstRow_{}, lastRow_{};
    uint64_t frames_ = 0;
    uint64_t firstRowChanged_ = 0;
    uint64_t lastRowChanged_ = 0;
    std::array<Cell, TextScreen::kColumns * TextScreen::kRows> shown_{};
    // What the terminal is known to be in; -1 where it is not known.
    int attribute_ = -1;
    int row_ = -1;
    int column_ = -1;
    int cursorVisible_ = -1;
};

}  // namespace qv::platform
