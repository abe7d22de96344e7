#include "platform/terminal/terminal_output.h"

#include <algorithm>
#include <string_view>

#include "platform/code_page_437.h"
#include "platform/letter_case.h"

namespace qv::platform {
namespace {

// Stand-ins by range of code page 437; each text holds one character per code.
constexpr std::string_view kSymbols1To31 = "oo******oo*****><|!PS-|^v><L-^v";
constexpr std::string_view kLetters128To175 = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";
constexpr std::string_view kSigns224To254 = "aBGpSsutFOOd8fen=+><()/~o..vn2#";

static_assert(kSymbols1To31.size() == 31);
static_assert(kLetters128To175.size() == 48);
static_assert(kSigns224To254.size() == 31);

// Gaps of at most this many unchanged cells are written over instead of jumped over: shorter
// than a cursor move.
constexpr int kLongestBridgedGap = 4;

bool NamesUtf8(const char* locale) {
    std::string upper;
    for (const char* p = locale; *p != '\0'; ++p) upper += UpperCaseLetter(*p);
    return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

TerminalStyle StyleFromEnvironment(const char* lcAll, const char* lcCtype, const char* lang, const char* noColor) {
    TerminalStyle style;
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcCtype) ? lcCtype : IsSet(lang) ? lang : "C";
    style.unicode = NamesUtf8(locale);
    style.colour = !IsSet(noColor);
    return style;
}

char AsciiStandIn(uint8_t character) {
    if (character == 0 || character == 255) return ' ';
    if (character < 32) return kSymbols1To31[character - 1];
    if (character == 127) return '^';
    if (character < 128) return static_cast<char>(character);
    if (character < 176) return kLetters128To175[character - 128];
    if (character < 224) {
        // Shades and blocks (176-178, 219-223) are '#'; plain and double lines '-' '=' '|';
        // every corner, tee and cross '+'.
        if (character <= 178 || character >= 219) return '#';
        if (character == 179 || character == 186) return '|';
        if (character == 196) return '-';
        if (character == 205) return '=';
        return '+';
    }
    return kSigns224To254[character - 224];
}

int AnsiColourOf(int pcColour) {
    // PC: black, blue, green, cyan, red, magenta, brown, grey; ANSI: black, red, green,
    // yellow, blue, magenta, cyan, white. The bright half (8-15) keeps the same order.
    static constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsiOfPc[pcColour & 7] + (pcColour & 8);
}

int ViewTop(int rows, int visible, int cursorRow, bool lastRowNewer) {
    if (visible <= 0 || visible >= rows) return 1;
    const int highest = std::clamp(cursorRow - visible + 1, 1, rows - visible + 1);
    const int lowest = std::clamp(cursorRow, 1, rows - visible + 1);
    return lastRowNewer ? lowest : highest;
}

int LastShownRow(int terminalRows) {
    return terminalRows <= 0 ? TextScreen::kRows : std::min(terminalRows, TextScreen::kRows);
}

namespace {

// `text` in lines of at most `width` characters, broken at blanks (a longer word is cut).
std::vector<std::string> WrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    const auto w = static_cast<size_t>(std::max(width, 1));
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        while (word.size() > w) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, w));
            word.erase(0, w);
        }
        if (!line.empty() && line.size() + 1 + word.size() > w) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::vector<std::string> SmallWindowNotice(int rows, int columns) {
    std::vector<std::string> paragraphs = {"QUORVENT needs a window of 80 x 25.",
                                           "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + "."};
    if (columns >= TextScreen::kColumns && rows > 0 && rows < TextScreen::kRows) {
        const std::string shown = std::to_string(rows);
        paragraphs.push_back(rows == TextScreen::kRows - 1
                                 ? "Going on: rows 1-24, or 2-25 while the cursor or the newest text is on row 25."
                                 : "Going on, it shows " + shown + " of the 25 rows, down to the cursor's row.");
    }
    const std::string goOn = "Enlarge it, or press a key to go on.";
    // How to go on comes first; the other paragraphs in their order while there is room.
    std::vector<std::string> last = WrapWords(goOn, columns);
    const int room = std::max(rows, 1);
    if (static_cast<int>(last.size()) >= room) {
        last.resize(static_cast<size_t>(room));
        return last;
    }
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::vector<std::string> wrapped = WrapWords(paragraph, columns);
        if (lines.size() + wrapped.size() + last.size() > static_cast<size_t>(room)) break;
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    lines.insert(lines.end(), last.begin(), last.end());
    return lines;
}

void TerminalOutput::moveTo(std::string& out, int row, int column) {
    if (row == row_ && column == column_) return;
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    row_ = row;
    column_ = column;
}

void TerminalOutput::appendAttribute(std::string& out, uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;  // the blink bit is not shown
    if (style_.colour) {
        const int wanted = background * 16 + foreground;
        if (wanted == attribute_) return;
        const int ansiForeground = AnsiColourOf(foreground);
        const int foregroundCode = ansiForeground < 8 ? 30 + ansiForeground : 90 + ansiForeground - 8;
        out += "\x1b[" + std::to_string(foregroundCode) + ";" + std::to_string(40 + AnsiColourOf(background)) + "m";
        attribute_ = wanted;
    } else {
        // Plain text, and reverse video where the PC shows a coloured background.
        const int wanted = background != 0 ? 0x100 + 1 : 0x100;
        if (wanted == attribute_) return;
        out += background != 0 ? "\x1b[0;7m" : "\x1b[0m";
        attribute_ = wanted;
    }
}

void TerminalOutput::appendCell(std::string& out, const Cell& cell) {
    appendAttribute(out, cell.attribute);
    if (style_.unicode) {
        AppendScreenCharacterUtf8(out, cell.character);
    } else {
        out += AsciiStandIn(cell.character);
    }
}

void TerminalOutput::setVisibleSize(int rows, int columns) {
    visibleRows_ = rows <= 0 || rows > TextScreen::kRows ? TextScreen::kRows : rows;
    visibleColumns_ = columns <= 0 || columns > TextScreen::kColumns ? TextScreen::kColumns : columns;
    invalidate();
}

std::string TerminalOutput::render(const TextScreen& screen, bool forceCursorVisible) {
    std::string out;
    // The screen's own size (the text screen has 80 columns), as far as the terminal shows it.
    const int rows = std::min(visibleRows_, screen.rows());
    const int columns = std::min(visibleColumns_, screen.columns());
    ++frames_;
    auto noteChange = [&](int row, std::array<Cell, TextScreen::kColumns>& kept, uint64_t& changed) {
        for (int column = 1; column <= screen.columns(); ++column) {
            if (kept[static_cast<size_t>(column - 1)] == screen.cell(row, column)) continue;
            kept[static_cast<size_t>(column - 1)] = screen.cell(row, column);
            changed = frames_;
        }
    };
    noteChange(1, firstRow_, firstRowChanged_);
    noteChange(screen.rows(), lastRow_, lastRowChanged_);
    const int top = ViewTop(screen.rows(), rows, screen.cursorRow(), lastRowChanged_ > firstRowChanged_);
    if (top != top_) {
        top_ = top;
        invalidate();
    }
    const bool full = !valid_;
    if (full) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        attribute_ = -1;
        row_ = 1;
        column_ = 1;
    }
    for (int line = 1; line <= rows; ++line) {
        const int row = top + line - 1;
        for (int column = 1; column <= columns; ++column) {
            const size_t index = static_cast<size_t>((row - 1) * TextScreen::kColumns + (column - 1));
            const Cell& cell = screen.cell(row, column);
            if (!full && shown_[index] == cell) continue;
            // A short gap after the cursor is bridged by writing its cells again; only when the
            // cursor's column is known (after column 80 it is not).
            if (line == row_ && column_ >= 1 && column > column_ && column - column_ <= kLongestBridgedGap) {
                for (int between = column_; between < column; ++between) appendCell(out, screen.cell(row, between));
                column_ = column;
            }
            moveTo(out, line, column);
            appendCell(out, cell);
            shown_[index] = cell;
            // After the last column the cursor position depends on the terminal's wrap mode.
            column_ = column < columns ? column + 1 : -1;
        }
    }
    valid_ = true;

    const bool visible = screen.cursorVisible() || forceCursorVisible;
    if (visible) {
        moveTo(out, std::clamp(screen.cursorRow() - top + 1, 1, rows), std::min(screen.cursorColumn(), columns));
    }
    if (static_cast<int>(visible) != cursorVisible_) {
        out += visible ? "\x1b[?25h" : "\x1b[?25l";
        cursorVisible_ = visible;
    }
    return out;
}

}  // namespace qv::platform
