#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/code_page_437.h"

namespace qv::platform {
namespace {

// A small terminal that understands what the output uses: cursor moves, clearing, colours,
// reverse video, cursor visibility, UTF-8 text; no wrap at the right edge. Anything else
// fails the test, so the output stays within the widely supported sequences.
class MiniTerminal {
public:
    // The defaults are the state after a reset. Colours are in ANSI numbering, 0-15 in front and
    // 0-7 behind, not in the PC's.
    struct Glyph {
        char32_t character = ' ';
        int foreground = 7;
        int background = 0;
        bool reverse = false;
    };

    // Each turn of the loop takes one control sequence or one UTF-8 character. A failed ASSERT
    // leaves only the function it stands in, so the test is marked as failed but the caller goes
    // on unless it checks.
    void run(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
                // Digits, ';' and '?' lie below 0x40, so the first byte from 0x40 to 0x7E ends the
                // sequence. "\x1b[5;10H" is passed on as "5;10" and 'H'.
                size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
                ASSERT_LT(end, bytes.size());
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            // Even CR and LF are refused: the output may move the cursor only by sequences.
            ASSERT_GE(c, 0x20) << "control byte in the output";
            size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            // The mask strips the length bits of the first byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. E2 94 8C gives 2, then 0x94, then 0x250C, the upper left
            // corner of a box.
            char32_t codePoint = length == 1 ? c : c & (0x3F >> (length - 1));
            for (size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
            Glyph& glyph = grid[row - 1][column - 1];
            glyph = Glyph{codePoint, foreground, background, reverse};
            // In the last column the cursor stays, so one more character would overwrite that cell
            // and show up as a difference.
            if (column < columns) ++column;
            i += length;
        }
    }

    // Full size even when the window is smaller, so a test can see that nothing was written
    // outside the window.
    Glyph grid[25][80];
    int rows = 25, columns = 80;  // the size of the window
    int row = 1, column = 1;
    bool cursorVisible = true;
    int foreground = 7, background = 0;
    bool reverse = false;
    int clears = 0;

private:
    // "12;34" gives 12 and 34. An empty string gives a single 0, and a missing number counts as 0.
    // Only digits and semicolons may come in.
    static std::vector<int> Numbers(const std::string& params) {
        std::vector<int> numbers{0};
        for (char c : params) {
            if (c == ';') numbers.push_back(0);
            else numbers.back() = numbers.back() * 10 + (c - '0');
        }
        return numbers;
    }

    void control(const std::string& params, char final) {
        // Dealt with before Numbers, which cannot take the '?'.
        if (params == "?25" && (final == 'h' || final == 'l')) {
            cursorVisible = final == 'h';
            return;
        }
        const std::vector<int> n = Numbers(params);
        switch (final) {
        case 'H':
            row = params.empty() ? 1 : n[0];
            // A move with only a row, or without numbers, goes to column 1.
            column = n.size() > 1 ? n[1] : 1;
            // Checked against the window, not the grid: with rows set to 24, a move to row 25
            // fails.
            ASSERT_TRUE(row >= 1 && row <= rows && column >= 1 && column <= columns) << params;
            break;
        case 'J':
            ASSERT_EQ(n[0], 2);
            // Cells are cleared to the plain colours whatever is set. Some real terminals erase
            // with the current background, but the output sends a reset before it clears, so both
            // end up alike.
            for (auto& line : grid)
                for (Glyph& glyph : line) glyph = Glyph{' ', 7, 0, false};
            ++clears;
            break;
        case 'm':
            // The codes act in order, so "0;7" ends in reverse video whatever was set before. 93
            // becomes colour 11, as the bright ones start at 8.
            for (int code : n) {
                if (code == 0) foreground = 7, background = 0, reverse = false;
                else if (code == 7) reverse = true;
                else if (code >= 30 && code <= 37) foreground = code - 30;
                else if (code >= 90 && code <= 97) foreground = code - 90 + 8;
                else if (code >= 40 && code <= 47) background = code - 40;
                else FAIL() << "SGR " << code;
            }
            break;
        default: FAIL() << "unexpected sequence CSI " << params << final;
        }
    }
};

// Characters 0 and 255 are blanks on the screen, so a plain space is expected for them and not
// what UnicodeOf would give.
char32_t Shown(uint8_t character) { return character == 0 || character == 255 ? U' ' : UnicodeOf(character); }

void ExpectTerminalShows(const MiniTerminal& terminal, const TextScreen& screen, bool colour) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Cell& cell = screen.cell(row, column);
            const MiniTerminal::Glyph& glyph = terminal.grid[row - 1][column - 1];
            ASSERT_EQ(glyph.character, Shown(cell.character)) << row << "," << column;
            if (colour) {
                ASSERT_EQ(glyph.foreground, AnsiColourOf(cell.attribute & 15)) << row << "," << column;
                // The mask leaves out bit 7, the blink bit, which is no part of the background
                // colour.
                ASSERT_EQ(glyph.background, AnsiColourOf((cell.attribute >> 4) & 7)) << row << "," << column;
            } else {
                // Without colour, a background other than black becomes reverse video: 0x07 is
                // plain, 0x70 and 0x1E are both reversed. The two checks below make sure that no
                // colour code was sent.
                ASSERT_EQ(glyph.reverse, (cell.attribute & 0x70) != 0) << row << "," << column;
                ASSERT_EQ(glyph.foreground, 7);
                ASSERT_EQ(glyph.background, 0);
            }
        }
    }
    // While the cursor is hidden its place does not matter, and the output may leave it where the
    // last text ended.
    if (screen.cursorVisible()) {
        EXPECT_EQ(terminal.row, screen.cursorRow());
        EXPECT_EQ(terminal.column, screen.cursorColumn());
    }
    EXPECT_EQ(terminal.cursorVisible, screen.cursorVisible());
}

// Random frames: text in random colours at random places, clears, cursor moves and hides.
// Many frames change only a few cells, often at the ends of a row, so that a frame's first
// change can follow the last column written by the frame before.
void RunRandomFrames(TerminalStyle style) {
    TextScreen screen;
    TerminalOutput output(style);
    MiniTerminal terminal;
    // The fixed seed repeats the same frames on every run, so a frame number in a failure can be
    // reached again. Another compiler may draw the arguments of one call in a different order and
    // so get other frames.
    std::mt19937 random(437);
    for (int frame = 0; frame < 600; ++frame) {
        // Even frames make 0 to 39 changes, odd ones 1 to 3.
        const int changes = static_cast<int>(frame % 2 == 0 ? random() % 40 : random() % 3 + 1);
        for (int k = 0; k < changes; ++k) {
            // Half of the changes go to any row, the other half to row 24 or 25.
            const int row = static_cast<int>(random() % 2 == 0 ? random() % 25 + 1 : 25 - random() % 2);
            const int length = static_cast<int>(random() % 12 + 1);
            screen.setColours(static_cast<int>(random() % 16), static_cast<int>(random() % 8));
            switch (random() % 10) {
            // continue belongs to the for loop: a clear or a cursor change writes no text.
            case 0: screen.clear(); continue;
            case 1: screen.showCursor(random() % 3 == 0); continue;
            case 2: case 3: case 4: screen.locate(row, 80 - length + 1); break;                  // up to the last column
            case 5: case 6: case 7: screen.locate(row, static_cast<int>(random() % 4 + 1)); break;  // near the first
            default: screen.locate(row, static_cast<int>(random() % 80 + 1));
            }
            for (int n = length; n > 0 && screen.cursorColumn() <= 80; --n) {
                // Asked before put, because afterwards the cursor still reports column 80 while
                // its wrap is pending. One more character would go on in the next row, so the text
                // ends here.
                const bool lastColumn = screen.cursorColumn() == 80;
                screen.put(static_cast<uint8_t>(random() % 256));
                if (lastColumn) break;
            }
        }
        // Every fiftieth frame is drawn afresh onto a terminal that still holds the old picture.
        if (frame % 50 == 49) output.invalidate();
        terminal.run(output.render(screen));
        // The wrapper is needed because an ASSERT inside the called function does not end this
        // one. It stops at the first wrong frame, since the later ones build on it.
        ASSERT_NO_FATAL_FAILURE(ExpectTerminalShows(terminal, screen, style.colour)) << "frame " << frame;
    }
}

TEST(TerminalOutput, EveryFrameLeavesTheTerminalShowingTheScreen) {
    // The first flag is for Unicode, the second for colour.
    RunRandomFrames(TerminalStyle{true, true});
}

TEST(TerminalOutput, WithoutColourBarsAreReverseVideo) {
    RunRandomFrames(TerminalStyle{true, false});

    TextScreen screen;
    screen.setColours(0, 7);
    screen.write("Bar");
    screen.setColours(14, 1);
    screen.write("Also");
    screen.setColours(15, 0);
    screen.write("Plain");
    TerminalOutput output(TerminalStyle{true, false});
    const std::string bytes = output.render(screen);
    // Black on grey and yellow on blue look the same without colour, so no sequence comes between
    // Bar and Also.
    EXPECT_NE(bytes.find("\x1b[0;7mBarAlso\x1b[0mPlain"), std::string::npos);
    // Every attribute sequence is a plain reset or reverse video.
    for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        // These are the final letters of the sequences MiniTerminal accepts; only those ending in
        // m set attributes.
        const size_t end = bytes.find_first_of("HJhlm", at + 2);
        ASSERT_NE(end, std::string::npos);
        const std::string params = bytes.substr(at + 2, end - at - 2);
        if (bytes[end] == 'm') {
            EXPECT_TRUE(params == "0" || params == "0;7") << params;
        }
    }
}

TEST(TerminalOutput, OnlyChangedCellsAreSent) {
    TextScreen screen;
    screen.showCursor(false);
    TerminalOutput output(TerminalStyle{});
    const std::string first = output.render(screen);
    // rfind with position 0 tests the start of the string only.
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    // The screen has 2000 cells, so a full drawing takes more bytes than that, blanks included.
    EXPECT_GT(first.size(), 2000u);
    EXPECT_EQ(output.render(screen), "");

    screen.locate(5, 10);
    screen.put('X');
    // Nothing follows the X because the cursor is hidden and need not be put back, and no colour
    // is sent because it has not changed.
    EXPECT_EQ(output.render(screen), "\x1b[5;10HX");

    // Two changes a few cells apart are joined by writing over the gap; far apart, a move.
    screen.locate(5, 10);
    screen.write("Y");
    screen.locate(5, 13);
    screen.write("Z");
    screen.locate(5, 40);
    screen.write("W");
    // After Y the cursor is in column 11. The two blanks up to Z are shorter than a move of seven
    // bytes, but the 26 cells between Z and W are not.
    EXPECT_EQ(output.render(screen), "\x1b[5;10HY  Z\x1b[5;40HW");

    output.invalidate();
    const std::string redraw = output.render(screen);
    EXPECT_EQ(redraw.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_GT(redraw.size(), 2000u);
}

TEST(TerminalOutput, CursorPositionAndVisibility) {
    TextScreen screen;
    TerminalOutput output(TerminalStyle{});
    // Gets the first full drawing out of the way, so that the next results hold the cursor changes
    // alone.
    output.render(screen);
    screen.locate(12, 34);
    EXPECT_EQ(output.render(screen), "\x1b[12;34H");
    screen.showCursor(false);
    EXPECT_EQ(output.render(screen), "\x1b[?25l");
    // The second argument shows the cursor although the screen hides it. Its place has not
    // changed, so no move is sent, and the next call without the argument hides it again.
    EXPECT_EQ(output.render(screen, true), "\x1b[?25h");  // a line is being read
    EXPECT_EQ(output.render(screen), "\x1b[?25l");
    screen.showCursor(true);
    screen.locate(25, 80);
    screen.put('.');  // the cursor stays pending after column 80
    MiniTerminal terminal;
    // This terminal has seen none of the earlier frames, so a difference would not be enough.
    output.invalidate();
    terminal.run(output.render(screen));
    EXPECT_EQ(terminal.row, 25);
    // The pending cursor is sent as column 80; a move to column 81 would fail in MiniTerminal.
    EXPECT_EQ(terminal.column, 80);
    EXPECT_TRUE(terminal.cursorVisible);
}

// After column 80 the terminal's cursor column is not known: the next change in that row, even a
// few cells from its start, is placed by a move, not by writing over a gap from the cursor.
TEST(TerminalOutput, AChangeAfterTheLastColumnIsPlacedByAMove) {
    for (const int row : {7, 25}) {
        TextScreen screen;
        screen.showCursor(false);
        TerminalOutput output(TerminalStyle{});
        MiniTerminal terminal;
        terminal.run(output.render(screen));
        screen.locate(row, 80);
        screen.put('A');
        terminal.run(output.render(screen));
        for (const int column : {1, 2, 3}) {
            screen.locate(row, column);
            screen.put(static_cast<uint8_t>('0' + column));
            const std::string bytes = output.render(screen);
            // In row 7, column 2 the bytes are "\x1b[7;2H2": the move is sent even though the
            // terminal was last written to in the same row.
            EXPECT_EQ(bytes, "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" +
                                 std::to_string(column)) << row << "," << column;
            terminal.run(bytes);
            ASSERT_NO_FATAL_FAILURE(ExpectTerminalShows(terminal, screen, true)) << row << "," << column;
            screen.locate(row, 80);
            // A different letter each time ('b', 'c', 'd'), because an unchanged cell would send
            // nothing and the cursor would not be left after column 80.
            screen.put(static_cast<uint8_t>('a' + column));
            terminal.run(output.render(screen));
        }
    }
}

// In 24 rows the view follows the cursor: rows 2-25 while it is on row 25, rows 1-24 while it is
// on row 1, and between them the rows that hold the one of rows 1 and 25 changed last; columns
// beyond the window are left out.
TEST(TerminalOutput, SmallWindowGetsOnlyWhatFitsAndFollowsTheCursor) {
    TextScreen screen;
    for (int row = 1; row <= 25; ++row) {
        screen.locate(row, 1);
        // Each row has its own letter, A for row 1 to Y for row 25, so a character on the terminal
        // tells which row it came from.
        screen.write(std::string(80, static_cast<char>('A' + row - 1)));
    }
    TerminalOutput output(TerminalStyle{});
    output.setVisibleSize(24, 70);
    MiniTerminal terminal;
    terminal.rows = 24;
    terminal.columns = 70;
    struct Case {
        int cursorRow;
        int top;  // the screen row on the terminal's first row
    } cases[] = {{25, 2}, {24, 1}, {1, 1}, {25, 2}, {13, 1}};
    // One output and one terminal run through the cases in this order, so each starts from the
    // view the one before it left.
    for (const Case& c : cases) {
        screen.locate(c.cursorRow, 80);
        screen.showCursor(true);
        terminal.run(output.render(screen));
        EXPECT_EQ(output.topRow(), c.top) << c.cursorRow;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const int shown = row + c.top - 1;
                // With top 2 the terminal's first row shows screen row 2, the letter B. Cells
                // beyond row 24 or column 70 must still be blank.
                const char32_t expected = row <= 24 && column <= 70 ? U'A' + shown - 1 : U' ';
                ASSERT_EQ(terminal.grid[row - 1][column - 1].character, expected) << row << "," << column << " cursor " << c.cursorRow;
            }
        }
        // Screen row 25 with top 2 is terminal row 24.
        EXPECT_EQ(terminal.row, c.cursorRow - c.top + 1);
        // The screen's cursor is in column 80, which this window lacks, so it is held at the last
        // visible column.
        EXPECT_EQ(terminal.column, 70);
    }

    // A warning written on row 25, then a prompt on row 24 takes the cursor: the view keeps row 25,
    // until row 1 changes after it.
    screen.locate(25, 1);
    screen.write("WARNING");
    screen.locate(24, 1);
    terminal.run(output.render(screen));
    EXPECT_EQ(output.topRow(), 2);
    // Moving the cursor changes neither row 1 nor row 25, so the view stays.
    screen.locate(12, 1);
    terminal.run(output.render(screen));
    EXPECT_EQ(output.topRow(), 2);
    screen.locate(1, 1);
    screen.write("TITLE");
    // The cursor leaves row 1 before the frame is rendered, so it is the new text there that moves
    // the view, not the cursor.
    screen.locate(12, 1);
    terminal.run(output.render(screen));
    EXPECT_EQ(output.topRow(), 1);
    EXPECT_EQ(terminal.grid[0][0].character, U'T');

    // Grown back: everything is drawn again.
    screen.locate(25, 1);
    // With 25 rows the whole screen fits, so the top row is 1 even with the cursor on row 25.
    output.setVisibleSize(25, 80);
    terminal.rows = 25;
    terminal.columns = 80;
    terminal.run(output.render(screen));
    ExpectTerminalShows(terminal, screen, true);
    EXPECT_EQ(output.topRow(), 1);
}

// The notice of a small window wraps at blanks to the width it has, fits its height, and always
// ends with how to go on.
TEST(SmallWindowNoticeTest, WrapsToTheWindowAndAlwaysTellsHowToGoOn) {
    // The arguments are rows, then columns, while the text names the width first.
    EXPECT_EQ(SmallWindowNotice(24, 80),
              (std::vector<std::string>{"QUORVENT needs a window of 80 x 25.", "This one is 80 x 24.",
                                        "Going on: rows 1-24, or 2-25 while the cursor or the newest text is on row 25.",
                                        "Enlarge it, or press a key to go on."}));
    // "QUORVENT needs a window" would take 23 columns, so it breaks before the last word, while
    // "Enlarge it, or press" fits 20 exactly. The sentence about the rows shown is left out, as
    // five lines have no room for it.
    EXPECT_EQ(SmallWindowNotice(5, 20), (std::vector<std::string>{"QUORVENT needs a", "window of 80 x 25.",
                                                                  "This one is 20 x 5.", "Enlarge it, or press",
                                                                  "a key to go on."}));
    // Too low for all of it: how to go on stays.
    EXPECT_EQ(SmallWindowNotice(3, 20), (std::vector<std::string>{"Enlarge it, or press", "a key to go on."}));
    const struct {
        int rows, columns;
    } sizes[] = {{24, 80}, {24, 100}, {20, 80}, {12, 40}, {5, 20}, {4, 30}, {2, 40}, {25, 60}, {6, 25}};
    for (const auto& size : sizes) {
        const std::vector<std::string> lines = SmallWindowNotice(size.rows, size.columns);
        std::string all;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), static_cast<size_t>(size.columns)) << line;
            // Joined with single blanks, so the last sentence is found whole however it was
            // wrapped. An empty line or a blank left at a break would show as two blanks in a row.
            all += (all.empty() ? "" : " ") + line;
        }
        EXPECT_LE(lines.size(), static_cast<size_t>(size.rows)) << size.columns << " x " << size.rows;
        EXPECT_TRUE(all.ends_with("Enlarge it, or press a key to go on.")) << all;
        EXPECT_EQ(all.find("  "), std::string::npos) << all;
    }
}

TEST(TerminalOutput, PcColoursBecomeAnsiColours) {
    const struct {
        // The PC counts blue as 1 and red as 4, ANSI the other way round, so those two bits change
        // places. In 0x1E, 14 is 8 + 6 and becomes 8 + 3, sent as 93; background 1 becomes 4, sent
        // as 44.
        uint8_t attribute;
        const char* sgr;
    } cases[] = {
        {0x07, "\x1b[37;40m"},  // light grey on black
        {0x70, "\x1b[30;47m"},  // black on light grey (the bars)
        {0x1E, "\x1b[93;44m"},  // yellow on blue
        {0x4F, "\x1b[97;41m"},  // white on red
        {0x26, "\x1b[33;42m"},  // brown on green
        {0x53, "\x1b[36;45m"},  // cyan on magenta
        {0x69, "\x1b[94;43m"},  // light blue on brown
        {0x3C, "\x1b[91;46m"},  // light red on cyan
        {0x0D, "\x1b[95;40m"},  // light magenta
        {0x08, "\x1b[90;40m"},  // dark grey
    };
    for (const auto& c : cases) {
        TextScreen screen;
        screen.setColours(c.attribute & 15, c.attribute >> 4);
        screen.clear();
        TerminalOutput output(TerminalStyle{});
        const std::string bytes = output.render(screen);
        // Twenty bytes are 11 for reset, home and clear, 8 for the colours and 1 for the first
        // blank. No move comes between, as the cursor is already home.
        EXPECT_EQ(bytes.substr(0, 20), std::string("\x1b[0m\x1b[H\x1b[2J") + c.sgr + " ") << int(c.attribute);
    }
}

TEST(TerminalOutput, AsciiStandInsOutsideUtf8) {
    const struct {
        uint8_t character;
        char standIn;
    } cases[] = {
        {218, '+'}, {191, '+'}, {192, '+'}, {217, '+'}, {197, '+'}, {201, '+'}, {206, '+'},
        {196, '-'}, {205, '='}, {179, '|'}, {186, '|'},
        {176, '#'}, {177, '#'}, {178, '#'}, {219, '#'}, {223, '#'},
        {130, 'e'}, {128, 'C'}, {154, 'U'}, {164, 'n'}, {225, 'B'}, {241, '+'}, {248, 'o'}, {254, '#'},
        {0, ' '}, {255, ' '}, {'A', 'A'}, {'~', '~'}, {24, '^'}, {16, '>'},
    };
    for (const auto& c : cases) EXPECT_EQ(AsciiStandIn(c.character), c.standIn) << int(c.character);
    // Characters without a case above must also give something printable, or they would act as
    // control bytes on the terminal.
    for (int character = 0; character < 256; ++character) {
        const char standIn = AsciiStandIn(static_cast<uint8_t>(character));
        EXPECT_TRUE(standIn >= 0x20 && standIn <= 0x7E) << character;
    }

    TextScreen screen;
    screen.write("\xda\xc4\xc4\xbf \xb0\x82");
    TerminalOutput output(TerminalStyle{false, true});
    const std::string bytes = output.render(screen);
    EXPECT_NE(bytes.find("+--+ #e"), std::string::npos);
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass.
    for (char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(TerminalOutput, UnicodeInAUtf8Locale) {
    TextScreen screen;
    screen.write("\xda\xc4\xbf\x82");
    TerminalOutput output(TerminalStyle{true, true});
    // The literal holds the UTF-8 bytes of the box and the letter, so this source has to be read
    // as UTF-8.
    EXPECT_NE(output.render(screen).find("┌─┐é"), std::string::npos);
}

TEST(TerminalOutput, StyleFromTheEnvironment) {
    // The first of the three locale variables that is set and not empty decides: "C" in the first
    // column beats a UTF-8 language, while "" passes the choice on. An empty noColor leaves
    // colours on; "1" and "yes" both turn them off.
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* noColor;
        bool unicode;
        bool colour;
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", nullptr, true, true},
        {nullptr, nullptr, "en_US.utf8", "", true, true},
        {nullptr, nullptr, nullptr, nullptr, false, true},
        {"C", nullptr, "en_US.UTF-8", "1", false, false},
        {"", "de_DE.UTF-8", "C", nullptr, true, true},
        {nullptr, "", "POSIX", "yes", false, false},
        {nullptr, nullptr, "en_GB.ISO-8859-1", nullptr, false, true},
    };
    for (const auto& c : cases) {
        // The values are passed in, so the test need not change the environment of its own
        // process.
        const TerminalStyle style = StyleFromEnvironment(c.lcAll, c.lcCtype, c.lang, c.noColor);
        EXPECT_EQ(style.unicode, c.unicode) << (c.lang ? c.lang : "-");
        EXPECT_EQ(style.colour, c.colour) << (c.noColor ? c.noColor : "-");
    }
}

}  // namespace
}  // namespace qv::platform
