#include "shell/services/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless_host.h"
#include "platform/screen_text.h"

namespace qv::services {
namespace {

TEST(Console, TabMovesByBlanksAndNeverBeyondTheRow) {
    const struct {
        int startColumn;  // on row 3; 81 stands for the cursor pending after column 80
        int tab;
        int row;
        int column;
    } cases[] = {
        {1, 29, 3, 29},  {10, 29, 3, 29}, {29, 29, 3, 29},
        {40, 29, 4, 29},                   // already past it: the next line
        {1, 80, 3, 80},  {1, 85, 4, 5},   {1, 160, 4, 80}, {70, 81, 4, 1},
        {81, 35, 4, 35},                   // after a text that filled the row: one row down
        {5, 0, 4, 1},    {5, -3, 4, 1},   {1, 1, 3, 1},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        platform::HeadlessHost host({}, out, {});
        Console console(host);
        console.locate(3, c.startColumn > 80 ? 80 : c.startColumn);
        if (c.startColumn > 80) console.print("x");
        console.tab(c.tab);
        EXPECT_EQ(console.row(), c.row) << c.startColumn << " tab " << c.tab;
        EXPECT_EQ(console.column(), c.column) << c.startColumn << " tab " << c.tab;
    }
}

// Writing column 80 of the text screen moves the cursor at once to column 1 of the next row
// (scrolling on row 25); a line break after that adds a row.
TEST(Console, ATextIntoColumn80MovesTheCursorToTheNextRow) {
    const struct {
        int row;
        int column;      // where the text starts
        int length;      // of a text of digits 1234567890 1234...
        bool lineBreak;  // printLine in place of print
        int cursorRow;
        int cursorColumn;
        int lastRow;     // the row that then holds the last character of the text
        int scrolls;
    } cases[] = {
        {3, 1, 79, false, 3, 80, 3, 0},
        {3, 1, 79, true, 4, 1, 3, 0},
        {3, 1, 80, false, 4, 1, 3, 0},
        {3, 1, 80, true, 5, 1, 3, 0},     // the line break leaves row 4 empty
        {3, 71, 10, false, 4, 1, 3, 0},
        {3, 1, 85, false, 4, 6, 4, 0},
        {3, 1, 85, true, 5, 1, 4, 0},
        {3, 1, 160, false, 5, 1, 4, 0},
        {3, 1, 0, true, 4, 1, 0, 0},
        {25, 1, 79, false, 25, 80, 25, 0},
        {25, 1, 79, true, 25, 1, 24, 1},
        {25, 1, 80, false, 25, 1, 24, 1},  // row 25 full: the screen scrolls at once
        {25, 1, 80, true, 25, 1, 23, 2},
        {25, 41, 45, false, 25, 6, 25, 1},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        platform::HeadlessHost host({}, out, {});
        Console console(host);
        std::string text;
        for (int i = 0; i < c.length; ++i) text += static_cast<char>('0' + (i + 1) % 10);
        console.locate(c.row, c.column);
        if (c.lineBreak) {
            console.printLine(text);
        } else {
            console.print(text);
        }
        const std::string label = std::to_string(c.length) + " from " + std::to_string(c.row) + "," +
                                  std::to_string(c.column) + (c.lineBreak ? " with a line break" : "");
        EXPECT_EQ(console.row(), c.cursorRow) << label;
        EXPECT_EQ(console.column(), c.cursorColumn) << label;
        EXPECT_EQ(host.display().text().scrollCount(), static_cast<uint64_t>(c.scrolls)) << label;
        if (c.length > 0) {
            const int lastColumn = (c.column - 1 + c.length - 1) % 80 + 1;
            EXPECT_EQ(host.screen().cell(c.lastRow, lastColumn).character, text.back()) << label;
            if (c.lastRow < 25) {
                EXPECT_EQ(platform::ScreenRowText(host.screen(), c.lastRow + 1), "") << label;
            }
        }
    }
}

// An empty line after a text that filled its row is a row of its own.
TEST(Console, AnEmptyLineAfterAFullRowIsARowOfItsOwn) {
    std::ostringstream out;
    platform::HeadlessHost host({}, out, {});
    Console console(host);
    console.print(std::string(80, '='));
    console.printLine();
    console.printLine("next");
    EXPECT_EQ(platform::ScreenRowText(host.screen(), 2), "");
    EXPECT_EQ(platform::ScreenRowText(host.screen(), 3), "next");
}

// A prompt that fills its row has its answer echoed on the next row; an answer that fills its
// row ends with the cursor one row down, not two.
TEST(Console, ALineReadAfterAFullRowStartsOnTheNextRow) {
    std::istringstream script("line " + std::string(80, 'b') + "\nline c\n");
    std::ostringstream out;
    platform::HeadlessHost host(platform::ParseScript(script), out, {});
    Console console(host);
    console.print(std::string(80, 'a'));
    EXPECT_EQ(console.readLine(), std::string(80, 'b'));
    EXPECT_EQ(platform::ScreenRowText(host.screen(), 2), std::string(80, 'b'));
    EXPECT_EQ(console.row(), 3);
    EXPECT_EQ(console.column(), 1);
    console.print(std::string(79, 'a'));
    EXPECT_EQ(console.readLine(), "c");
    EXPECT_EQ(platform::ScreenRowText(host.screen(), 3), std::string(79, 'a') + "c");
    EXPECT_EQ(console.row(), 4);
}

}  // namespace
}  // namespace qv::services
