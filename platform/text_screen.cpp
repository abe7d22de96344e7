/*
 * Keeps a grid of character cells and moves a cursor through it. Text goes through put(), which
 * places one character and first calls newLine() when a wrap is pending; on the last row newLine()
 * scrolls unless the plane is clipped. Changed cells raise version_, while a cursor move alone
 * goes through cursorMoved(), which counts it only when the cursor is visible.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/run_time_error.h"

namespace qv::platform {

TextScreen::TextScreen() { clear(); }

void TextScreen::setColours(int foreground, int background) {
    if (foreground < 0 || foreground > 15 || background < 0 || background > 7) {
        throw RunTimeError(ErrorCode::IllegalFunctionCall);
    }
    // Foreground 14 on background 1 gives 1 * 16 + 14 = 30; the limits above keep the result
    // within 0-127.
    attribute_ = static_cast<uint8_t>(background * 16 + foreground);
}

void TextScreen::resize(int columns) {
    if (columns != 40 && columns != kColumns) throw RunTimeError(ErrorCode::IllegalFunctionCall);
    columns_ = columns;
    clear();
}

void TextScreen::setCharacter(CellPosition cell, uint8_t character) {
    Cell& target = cells_[index(cell.row, cell.column)];
    if (target.character == character) return;
    target.character = character;
    ++version_;
}

void TextScreen::clear() {
    // Fills all 2000 cells, even at 40 columns, so resize() leaves nothing of the old row layout
    // behind.
    cells_.fill(Cell{' ', attribute_});
    row_ = 1;
    column_ = 1;
    ++version_;
}

void TextScreen::locate(int row, int column) {
    if (row < 1 || row > kRows || column < 1 || column > (clipped_ ? kColumns : columns_)) {
        throw RunTimeError(ErrorCode::IllegalFunctionCall);
    }
    if (row == row_ && column == column_) return;
    row_ = row;
    column_ = column;
    cursorMoved();
}

void TextScreen::showCursor(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    ++version_;
}

void TextScreen::cursorMoved() {
    if (cursorVisible_) ++version_;
}

std::optional<CellPosition> TextScreen::put(uint8_t character) {
    if (column_ > columns_ && clipped_) {
        // Beyond the edge: nothing is written, the cursor counts on (a line holds 255 at most).
        column_ = std::min(column_ + 1, columns_ + 256);
        return std::nullopt;
    }
    // A full row leaves column_ at 81 of 80. The break waits for the next character, so filling
    // the last cell of row 25 does not scroll by itself.
    if (column_ > columns_) newLine();
    const CellPosition written{row_, column_};
    Cell& target = cells_[index(row_, column_)];
    const Cell wanted{character, attribute_};
    ++column_;
    if (target.character != wanted.character || target.attribute != wanted.attribute) {
        target = wanted;
        ++version_;
    } else {
        cursorMoved();
    }
    return written;
}

void TextScreen::write(std::string_view bytes) {
    for (char c : bytes) put(static_cast<uint8_t>(c));
}

void TextScreen::newLine() {
    column_ = 1;
    if (row_ == kRows) {
        if (!clipped_) {
            scrollUp();
            ++version_;
        } else {
            cursorMoved();
        }
    } else {
        ++row_;
        cursorMoved();
    }
}

void TextScreen::backspace() {
    // Columns counted past the edge are taken back one by one: with 40 columns, 43 becomes 42.
    if (clipped_ && column_ > 1) {
        --column_;
    } else if (column_ > columns_) {
        column_ = columns_;
    } else if (column_ > 1) {
        --column_;
    } else if (row_ > 1) {
        --row_;
        column_ = columns_;
    }
    cursorMoved();
}

void TextScreen::scrollUp() {
    ++scrolls_;
    // Rows lie columns_ cells apart, so at 40 columns the plane ends at cell 1000. Raising
    // version_ is left to the caller.
    const auto end = cells_.begin() + kRows * columns_;
    std::copy(cells_.begin() + columns_, end, cells_.begin());
    std::fill(end - columns_, end, Cell{' ', attribute_});
}

}  // namespace qv::platform
