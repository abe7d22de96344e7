/*
 * Runs the dialogue of a two-way table: the shared table is cleared, filled from the keyboard or
 * from two database fields, then tested and, on request, printed. Each stage returns a Next value,
 * by which the loop in RunContingencyTable goes on to the analysis, starts again or leaves. All
 * stages work on state.table, and the tests read its totals, so the cells must have been added to
 * the totals before Analyse runs. The statistics stay in local variables of Analyse, so printing
 * repeats them without computing them again.
 */
#include "frequencies/contingency_dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "frequencies/contingency_statistics.h"
#include "frequencies/field_choice.h"
#include "frequencies/printed_tables.h"
#include "frequencies/table_counting.h"
#include "frequencies/table_screen.h"
#include "platform/run_time_error.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"

namespace qv::frequencies {

namespace {

using core::FormatWithPicture;

constexpr int kTypedRowLabels = 30;
constexpr int kFewestCategories = 2;
// These limits equal those of the on-screen grid (7 rows, 10 columns), so a typed table fits the
// screen.
constexpr int kMostTypedRows = 7;
constexpr int kMostTypedColumns = 10;

// Analyse comes from the two entry functions when the table is ready; Restart clears the table and
// asks for the source again; Menu ends the procedure.
enum class Next { Analyse, Restart, Menu };

const char* const kSparse = "TABLE TOO SPARSE TO ANALYSE, ";

// Waits for Enter so that the message can be read, then gives Menu, which callers return unchanged
// to end the procedure.
Next TableTooSparse(shell::Session& session) {
    auto& console = session.console;
    console.beep();
    console.locate(22, 1);
    console.print(std::string(kSparse) + std::string(session.profile.pressEnterText));
    console.readLine();
    return Next::Menu;
}

void PrintCell(shell::Session& session, const CountTable& table, int r, int c) {
    session.console.locate(CellRow(r), CellColumn(c));
    session.console.print(FormatWithPicture("#####", {CountValue(table.at(r, c))}));
}

// Wipes a refused answer from the screen and draws the cells it ran over again; the cells right of
// it on its row are still empty.
void ClearTypedAnswer(shell::Session& session, const CountTable& table, int r, int c, size_t length) {
    auto& console = session.console;
    const int column = CellColumn(c);
    console.locate(CellRow(r), column);
    // The blanks stop at column 80: from column 60 at most 21 are printed, however long the answer
    // was.
    console.print(core::Blanks(std::min(static_cast<int>(length), 81 - column)));
    // Starts at the refused cell, as those to its left hold accepted counts. Printing begins one
    // column before the cell, where its side stands.
    for (int later = c; later <= table.columnCount; ++later) {
        console.locate(CellRow(r), CellColumn(later) - 1);
        console.print(NarrowCellSides());
    }
}

// "E" ends the procedure, "R" starts it again; other answers beep and ask again.
Next EntryError(shell::Session& session) {
    auto& console = session.console;
    console.printLine("ERROR - Min is 2 & Max Rows=7, Cols=10");
    for (;;) {
        console.printLine();
        console.printLine("Choose (E)nd procedure or (R)estart procedure");
        console.print("Enter E or R :");
        const std::string answer = core::UpperCase(console.readLine());
        if (answer == "E") return Next::Menu;
        if (answer == "R") return Next::Restart;
        console.beep();
    }
}

Next KeyboardEntry(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    CountTable& table = state.table;
    state.keyboardEntry = true;
    console.printLine();
    console.print("Enter number of rows (2-7):");
    // A count beyond 16 bits is refused as one outside 2-7 is.
    const std::optional<double> rows = core::TypedNumber(console.readLine(), core::NumberRange::Int16);
    if (!rows) return EntryError(session);
    // The limits are tested on the rounded number, so 7.3 is taken as 7 rows.
    table.rowCount = core::RoundToInt16(*rows);
    if (table.rowCount < kFewestCategories || table.rowCount > kMostTypedRows) return EntryError(session);
    console.print("Enter number of columns (2-10):");
    const std::optional<double> columns = core::TypedNumber(console.readLine(), core::NumberRange::Int16);
    if (!columns) return EntryError(session);
    table.columnCount = core::RoundToInt16(*columns);
    if (table.columnCount < kFewestCategories || table.columnCount > kMostTypedColumns) return EntryError(session);

    shell::ScreenReset(session);
    console.locate(1, 1);
    console.print("Enter counts in table cells below.");
    DrawTableGrid(session, table, 0);
    for (int r = 1; r <= table.rowCount; ++r) {
        for (int c = 1; c <= table.columnCount; ++c) {
            for (;;) {
                console.locate(CellRow(r), CellColumn(c));
                const std::string answer = console.readLine();
                // Only an accepted count leaves the inner loop, and addTotals follows it once per
                // cell. A refused answer therefore never reaches the totals.
                if (const std::optional<int64_t> count = TypedCellCount(answer)) {
                    table.at(r, c) = *count;
                    break;
                }
                console.beep();
                ClearTypedAnswer(session, table, r, c, answer.size());
            }
            table.addTotals(r, c);
            PrintCell(session, table, r, c);
        }
    }
    PrintGridTotals(session, table);
    // A row or column with total 0 has expected counts of 0, by which PearsonChiSquare would
    // divide.
    if (table.hasEmptyRowOrColumn()) return TableTooSparse(session);
    return Next::Analyse;
}

Next DatabaseEntry(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    CountTable& table = state.table;
    if (!ChooseTwoFields(session, state)) return Next::Menu;
    const int rowField = state.chosenFields[1];
    const int columnField = state.chosenFields[2];
    console.printLine();
    console.printLine("Reading data...");
    console.printLine();

    // The reading step covers the counting alone; the scope moves back to the Contingency step
    // before the warnings are shown.
    shell::StepScope step(session, core::Ref::ContingencyReading);
    const CountingOutcome outcome = CountTwoFields(session.database, rowField, columnField, table);
    step.next(core::Ref::Contingency);
    if (outcome.rowsCombined) {
        console.printLine("Warning - Too many rows. Some rows combined. Chi Square may not be value.");
    }
    if (outcome.columnsCombined) {
        console.printLine("Warning - Too many columns. Some columns combined. Chi Square may not be value.");
    }
    // One acknowledgement serves both warnings.
    if (outcome.rowsCombined || outcome.columnsCombined) {
        console.print("Press Enter to acknowledge");
        console.readLine();
    }
    // Sorting has to come before addTotals, because the sorts exchange labels and cells but leave
    // the totals where they are.
    SortRows(table, session.database.isNumeric(rowField));
    SortColumns(table, session.database.isNumeric(columnField));

    // A table of 8 rows or 11 columns leaves here, before the grid is drawn and before the loop
    // below adds the totals. The result of TooBigForScreen decides between analysis and menu.
    if (table.rowCount > kScreenRowLimit || table.columnCount > kScreenColumnLimit) {
        return TooBigForScreen(session, state, TableLayout::Contingency) ? Next::Analyse : Next::Menu;
    }
    shell::ScreenReset(session);
    DrawTableGrid(session, table, outcome.missingCount);
    for (int r = 1; r <= table.rowCount; ++r) {
        for (int c = 1; c <= table.columnCount; ++c) {
            table.addTotals(r, c);
            PrintCell(session, table, r, c);
        }
    }
    PrintGridTotals(session, table);
    console.locate(1, 10);
    console.print(session.database.field(columnField).fieldName);
    const std::string& rowName = session.database.field(rowField).fieldName;
    for (size_t i = 0; i < rowName.size(); ++i) {
        console.locate(3 + static_cast<int>(i), 1);
        console.print(rowName.substr(i, 1));
    }
    if (table.hasEmptyRowOrColumn()) return TableTooSparse(session);
    return Next::Analyse;
}

// The p-value field of a statistic line, or the blanks that stand for a failed p-value.
std::string PValueText(const ChiSquarePValue& p, std::string_view picture, int blanksOnError) {
    // A failed p-value holds -1, which must not be printed as a probability.
    return p.error ? core::Blanks(blanksOnError) : FormatWithPicture(picture, {p.p});
}

// Kept after the first display so that each printout can repeat the lines. The Fisher value means
// something only while fisherComputed is true.
struct TwoByTwo {
    YatesResult yates;
    bool fisherComputed = false;
    float fisher = 0.0f;
};

// The Yates line and, when computed, the Fisher line: on the screen the Fisher line only while no
// report is open; to the report both when it is open.
void ShowYatesAndFisherEnd(shell::Session& session, ProgramState& state, const TwoByTwo& result) {
    const std::string fisherLine =
        FormatWithPicture("FISHER EXACT TEST  (one tail)            p value = #.###", {result.fisher});
    if (!state.reportOpen && result.fisherComputed) {
        session.console.locate(23, 1);
        session.console.print(fisherLine);
    }
    AppendToOpenReport(session, state, [&] {
        // No line end here: the p-value follows on the same line. The 1 is the degrees of freedom
        // of a 2 x 2 table, (2 - 1) x (2 - 1).
        state.report.write(FormatWithPicture("YATES CHI SQ  =####.##  with DF=###      ", {result.yates.chiSquare, 1}));
        state.report.writeLine(PValueText(result.yates.p, "p-value = #.###", 0));
        if (result.fisherComputed) state.report.writeLine(fisherLine);
    });
}

Next Analyse(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const CountTable& table = state.table;
    const shell::StepScope step(session, core::Ref::ContingencyStatistics);
    // A single row or column would give 0 degrees of freedom, by which ChiSquareProbability
    // divides. Typed tables have at least 2 of each, but a field may hold just one category.
    if (table.columnCount < kFewestCategories || table.rowCount < kFewestCategories) return TableTooSparse(session);

    const PearsonResult pearson = PearsonChiSquare(table);
    if (pearson.smallExpected) {
        console.locate(25, 1);
        shell::PrintInBarColours(session, "WARNING - SOME Expected values less than 5. Results may not be valid.");
    }
    // With no p-value to show, the dialogue stops for Enter before it prints the statistic.
    if (pearson.p.error) console.readLine();
    console.locate(21, 1);
    console.print(FormatWithPicture("CHI SQUARE    =####.##  with DF=###      ", {pearson.chiSquare, pearson.degreesOfFreedom}));
    console.print(PValueText(pearson.p, "p-value =##.###", 18));
    AppendToOpenReport(session, state, [&] {
        state.report.writeLine();
        state.report.write(FormatWithPicture("CHI SQUARE    =####.##  with DF=###   ", {pearson.chiSquare, pearson.degreesOfFreedom}));
        state.report.writeLine(PValueText(pearson.p, "p-value =##.###", 10));
    });

    const bool twoByTwo = table.rowCount == 2 && table.columnCount == 2;
    TwoByTwo result;
    if (twoByTwo) {
        result.yates = YatesChiSquare(table);
        console.locate(22, 1);
        console.print(FormatWithPicture("YATES CHI SQ  =####.##  with DF=###      ", {result.yates.chiSquare, 1}));
        console.print(PValueText(result.yates.p, "p-value = #.###", 0));
        // FisherOneTail is scaled for at most 300 cases: a total of 300 is computed, while 301
        // leaves the flag false and the Fisher line out.
        result.fisherComputed = table.grandTotal() <= kFisherLargestTotal;
        if (result.fisherComputed) {
            console.locate(24, 1);
            console.print("Calculating Fishers . . .");
            result.fisher = FisherOneTail(table.at(1, 1), table.at(1, 2), table.at(2, 1), table.at(2, 2));
        }
        ShowYatesAndFisherEnd(session, state, result);
    }

    for (;;) {
        // Stands at the head of the loop so that a report opened by P is ended only after the
        // statistics have been added to it.
        EndPrinterReport(session, state);
        console.locate(24, 1);
        // Wipes the previous prompt with its answer, or the message shown during the Fisher
        // computation, which uses the same line.
        console.print(core::Blanks(70));
        console.locate(24, 1);
        console.print("Choose (A)nother analysis (P)rint table (R)eturn to menu:");
        const std::string answer = core::UpperCase(console.readLine());
        if (answer == "A") return Next::Restart;
        // Any answer but A or P, an empty one included, returns to the menu.
        if (answer != "P") return Next::Menu;
        PrintTable(session, state, TableLayout::Contingency);
        AppendToOpenReport(session, state, [&] {
            state.report.writeLine();
            state.report.write(FormatWithPicture("CHI SQUARE    =####.##  with DF=###      ", {pearson.chiSquare, pearson.degreesOfFreedom}));
            state.report.writeLine(PValueText(pearson.p, "p-value = #.###", 0));
        });
        if (twoByTwo) ShowYatesAndFisherEnd(session, state, result);
    }
}

}  // namespace

std::optional<int64_t> TypedCellCount(std::string_view answer) {
    const std::optional<double> typed = core::TypedNumber(answer);
    if (!typed) return std::nullopt;
    const double value = *typed;
    // The range is tested before rounding so that a huge value is never converted, and the negated
    // form also refuses a value that is not a number. The bounds leave room for rounding: -0.4
    // passes and becomes 0, while -1 passes here and is refused below.
    if (!(value >= -1.0 && value <= INT32_MAX + 0.5)) return std::nullopt;
    const long count = core::RoundToInteger(value);
    if (count < 0 || count > INT32_MAX) return std::nullopt;
    return count;
}

void RunContingencyTable(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    CountTable& table = state.table;
    for (;;) {
        const shell::StepScope step(session, core::Ref::Contingency);
        AnalysisHeader(session, "Contingency Table Analysis");
        table.rowCount = 0;
        table.columnCount = 0;
        // The total column is cleared too, and with it the grand total; otherwise addTotals would
        // add to the sums of the last analysis.
        table.clearColumns(1, kTotalColumn);
        for (int r = 1; r <= kTypedRowLabels; ++r) table.rowLabel(r) = core::NumberToText(r).substr(1);
        for (int c = 1; c <= kTableColumnLimit; ++c) table.columnLabel(c) = core::NumberToText(c);
        state.keyboardEntry = false;
        console.printLine();
        console.print("Choose to enter data from (D)atabase or (K)eyboard :");
        const std::string answer = console.readLine();
        // An empty answer is the way out. Of a longer one only the first letter counts, and a
        // letter other than K or D leaves next at Restart, so the question is asked again.
        if (answer.empty()) return;
        Next next = Next::Restart;
        const char first = core::UpperCase(answer[0]);
        if (first == 'K') next = KeyboardEntry(session, state);
        else if (first == 'D') next = DatabaseEntry(session, state);
        // Analyse replaces the value of next, so the test below sees the outcome of whichever
        // stage ran last.
        if (next == Next::Analyse) next = Analyse(session, state);
        if (next == Next::Menu) return;
    }
}

}  // namespace qv::frequencies
