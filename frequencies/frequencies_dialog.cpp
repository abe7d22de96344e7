/*
 * Runs the frequency analysis of one field: it asks for the field, counts its values into the
 * state's table, sorts the rows, shows them and then offers charts and printing. The outer loop is
 * one analysis and the inner loop its menu; A leaves the menu for a new analysis. Charts and
 * printout are handed only the session and the state, so the counting and sorting must be finished
 * before the menu opens.
 */
#include "frequencies/frequencies_dialog.h"

#include <string>

#include "core/number_format.h"
#include "core/text.h"
#include "frequencies/chart_entries.h"
#include "frequencies/field_choice.h"
#include "frequencies/printed_tables.h"
#include "frequencies/table_counting.h"
#include "frequencies/table_screen.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"

namespace qv::frequencies {

namespace {

// The prompt offers the charts only for tables they can draw; they are run for any table.
constexpr int kFewestRowsWithoutChartOffer = 11;

void ShowFrequencyGrid(shell::Session& session, CountTable& table, int64_t missingCount) {
    auto& console = session.console;
    shell::ScreenReset(session);
    DrawTableGrid(session, table, missingCount);
    for (int r = 1; r <= table.rowCount; ++r) {
        // Each count joins the totals as it is printed, so the column total is complete only after
        // the last row and is printed below the loop.
        table.addTotals(r, 1);
        console.locate(CellRow(r), 8);
        console.print(core::FormatWithPicture("#####", {CountValue(table.at(r, 1))}));
    }
    console.locate(TotalsRow(table.rowCount), 7);
    console.print(core::FormatWithPicture("######", {CountValue(table.columnTotal(1))}));
    console.locate(1, 10);
    console.print("FREQUENCIES");
}

}  // namespace

void RunFrequencies(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    CountTable& table = state.table;
    for (;;) {
        // Opened inside the loop, so that a further analysis starts again at its first step.
        shell::StepScope step(session, core::Ref::Frequencies);
        AnalysisHeader(session, "Frequencies");
        // Columns 3 to 16 keep what an earlier table left; the totals are added afresh below.
        table.clearColumns(1, 2);
        // Cancelling ends the analysis with columns 1 and 2 already cleared.
        if (!ChooseOneField(session, state)) return;
        const int field = state.chosenFields[1];
        console.printLine();
        console.printLine("Reading data...");
        console.printLine();

        step.next(core::Ref::FrequencyReading);
        const int64_t missingCount = CountOneField(session.database, field, table).missingCount;
        table.columnCount = 1;
        SortRows(table, session.database.isNumeric(field));
        table.columnLabel(1) = "Count";

        step.next(core::Ref::Frequencies);
        if (table.rowCount > kScreenRowLimit || table.columnCount > kScreenColumnLimit) {
            // A table too big for the grid skips it, and with it the adding of totals there; on
            // true the same menu follows.
            if (!TooBigForScreen(session, state, TableLayout::Frequency)) return;
        } else {
            ShowFrequencyGrid(session, table, missingCount);
            // With nothing counted there is nothing to chart or print, so the menu is left out.
            if (table.columnTotal(1) == 0) return;
        }

        for (;;) {
            // Comes before each showing of the menu, so also after P has printed a table.
            EndPrinterReport(session, state);
            console.locate(24, 1);
            // 10 rows still bring the chart offer, 11 do not; Pictograph likewise turns away more
            // than 10 counts.
            console.print(table.rowCount < kFewestRowsWithoutChartOffer
                              ? "Choose (A)nother analysis  (P)rint  (R)eturn  (D)raw bar chart  P(I)e Chart:"
                              : "Choose (A)nother analysis  (P)rint  (R)eturn:");
            const std::string answer = core::UpperCase(console.readLine());
            if (answer == "A") break;
            if (answer == "D") {
                ShowPictograph(session, state);
            } else if (answer == "I") {
                ShowPieChart(session, state);
            } else if (answer == "P") {
                PrintTable(session, state, TableLayout::Frequency);
            } else {
                // No table for the three-dimensional graph.
                table.at(kTotalRow, kTotalColumn) = 0;
                // R, Enter alone and any other answer end here.
                return;
            }
        }
    }
}

}  // namespace qv::frequencies
