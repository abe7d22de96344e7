// The text plane of the emulated PC's display: character cells (a code page 437 character and an
// attribute, background x 16 + foreground), a cursor, and teletype output that wraps at the
// right edge and scrolls the whole screen at the bottom.
//
// As the text layer of a graphics screen it is clipped instead: text beyond the last column is
// cut off there (the cursor goes on counting columns), a position up to column 80 is accepted in
// 40 columns, and a line break on the last row stays there: the picture never scrolls.
//
// It has 25 rows and 80 columns, or 40 columns as the text layer of the 320 x 200 graphics mode
// (display.h sizes it by the mode). The screen model owns the screen; hosts only show it. Rows
// and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::platform {

struct CellPosition {
    int row = 1;
    int column = 1;
    bool operator==(const CellPosition&) const = default;
};

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    // The size of the text mode, and the most the plane holds.
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;

    TextScreen();

    int columns() const { return columns_; }
    int rows() const { return kRows; }
    // Gives the plane `columns` (40 or 80) columns, cleared, the cursor at row 1, column 1.
    void resize(int columns);
    // Clipped at the edges as the text layer of a graphics screen, or a teletype.
    void setClipped(bool clipped) { clipped_ = clipped; }
    bool clipped() const { return clipped_; }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    Cell& cell(int row, int column) { return cells_[index(row, column)]; }

    // Puts `character` into a cell, keeping its attribute and the cursor (the text layer of a
    // graphics screen).
    void setCharacter(CellPosition cell, uint8_t character);

    // Foreground 0-15, background 0-7; anything else is an illegal function call.
    void setColours(int foreground, int background);
    uint8_t attribute() const { return attribute_; }

    // Fills the screen with blanks in the current colours; the cursor goes to row 1, column 1.
    void clear();

    // Row 1-25, column 1 to columns() (to 80 when clipped); anything else is an illegal function
    // call.
    void locate(int row, int column);
    int cursorRow() const { return row_; }
    // The column where the next character goes (1 to columns()).
    int cursorColumn() const { return column_ > columns_ ? columns_ : column_; }
    // A character went into the last column and the cursor waits after it (see put()).
    bool wrapPending() const { return column_ > columns_; }
    bool cursorVisible() const { return cursorVisible_; }
    void showCursor(bool visible);

    // Teletype output. A character written into the last column leaves the cursor pending after
    // it: the next character wraps to a new line, a line break just moves to the next line. (A
    // caller that wants the cursor on the next row at once, as printed text of the text screen
    // has it, asks wrapPending() and breaks the line itself.)
    // Returns the cell the character went to; none when it was clipped.
    std::optional<CellPosition> put(uint8_t character);
    void write(std::string_view bytes);
    void newLine();
    // Moves the cursor one cell to the left (used by line editing), never past column 1.
    void backspace();

    // Counts the changes of what the screen shows, so a host can tell when to redraw: a cell that
    // takes another character or attribute, a scroll, the cursor shown or hidden, and the cursor's
    // moves while it is visible (writing over a cell what it holds only moves the cursor).
    uint64_t version() const { return version_; }
    // Counts the scrolls of the whole screen.
    uint64_t scrollCount() const { return scrolls_; }

private:
    int index(int row, int column) const { return (row - 1) * columns_ + (column - 1); }
    void scrollUp();
    void cursorMoved();

    std::array<Cell, kColumns * kRows> cells_{};
    int columns_ = kColumns;
    bool clipped_ = false;
    uint8_t attribute_ = 0x07;
    int row_ = 1;
    int column_ = 1;
    bool cursorVisible_ = true;
    uint64_t version_ = 0;
    uint64_t scrolls_ = 0;
};

}  // namespace qv::platform
