/*
 * Draws the heading of an analysis and the on-screen grid of the count table. DrawTableGrid sets
 * out labels and empty boxes, and PrintGridTotals writes the totals around them; the cell counts
 * themselves are not printed here. Both work from the same spacing, 6 screen columns and 2 screen
 * rows per cell, so a change of spacing has to be made in both.
 */
#include "frequencies/table_screen.h"

#include <string>

#include "core/number_format.h"
#include "core/text.h"
#include "platform/code_page_437.h"
#include "shell/services/colours.h"

namespace qv::frequencies {

namespace {

namespace cp437 = platform::cp437;
constexpr int kVersionColumn = 67;

std::string Border(int width) { return cp437::kCross + std::string(static_cast<size_t>(width), cp437::kHorizontal) + cp437::kCross; }
std::string CellSides(int width) { return cp437::kVertical + core::Blanks(width) + cp437::kVertical; }

}  // namespace

// Serves the 5-wide cells; the second column of the goodness-of-fit grid is 9 wide and does not
// match it.
std::string NarrowCellSides() { return CellSides(5); }

void AnalysisHeader(shell::Session& session, std::string_view title) {
    auto& console = session.console;
    shell::ScreenReset(session);
    shell::UseBarColours(session);
    const std::string rule(79, cp437::kHorizontal);
    console.printLine(rule);
    console.print(title);
    console.tab(kVersionColumn);
    console.printLine(session.profile.versionText);
    console.printLine(rule);
    // Back to the text colours before returning, so the caller's output is not printed in those of
    // the bar.
    shell::UseTextColours(session);
    console.printLine();
}

void DrawTableGrid(shell::Session& session, const CountTable& table, int64_t missingCount, GridLayout layout) {
    auto& console = session.console;
    for (int c = 1; c <= table.columnCount; ++c) {
        console.locate(2, 6 * (c - 1) + 9);
        console.printLine(table.columnLabel(c).substr(0, 5));
    }
    for (int c = 1; c <= table.columnCount; ++c) {
        // The wide box runs from screen column 13 to 23, while a third column would start at 19,
        // so this layout has room for two columns.
        const int width = layout == GridLayout::GoodnessOfFit && c == 2 ? 9 : 5;
        for (int r = 1; r <= table.rowCount; ++r) {
            // Neighbouring boxes share their borders: row 1 covers screen rows 3 to 5 and row 2
            // starts at 5, column 1 covers 7 to 13 and column 2 starts at 13.
            const int y = 2 * r + 1;
            const int x = 6 * c + 1;
            console.locate(y + 1, 3);
            console.printLine(table.rowLabel(r).substr(0, 4));
            console.locate(y, x);
            console.printLine(Border(width));
            console.locate(y + 1, x);
            console.printLine(CellSides(width));
            console.locate(y + 2, x);
            console.printLine(Border(width));
        }
    }
    // Printed from where the last box left the cursor, so the note lands below the grid.
    if (missingCount > 0) {
        console.printLine();
        console.printLine("Cases deleted from analysis because of missing values:" +
                          CountFreeForm(missingCount));
    }
}

// Reads the totals held in the table, which must have been computed before the call.
void PrintGridTotals(shell::Session& session, const CountTable& table) {
    auto& console = session.console;
    const int totalsRow = TotalsRow(table.rowCount);
    // One past the right border of the last 5-wide cell: with 2 columns that border is at 19 and
    // the row totals start at 20.
    const int rightColumn = 6 * table.columnCount + 8;
    for (int c = 1; c <= table.columnCount; ++c) {
        console.locate(totalsRow, 6 * c + 1);
        console.print(core::FormatWithPicture("######", {CountValue(table.columnTotal(c))}));
    }
    console.locate(totalsRow, rightColumn);
    console.print(core::FormatWithPicture("######", {CountValue(table.grandTotal())}));
    for (int r = 1; r <= table.rowCount; ++r) {
        console.locate(CellRow(r), rightColumn);
        console.print(core::FormatWithPicture("######", {CountValue(table.rowTotal(r))}));
    }
}

}  // namespace qv::frequencies
