/*
 * Takes observed and expected values for 2 to 7 cells from the keyboard and prints their
 * chi-square, degrees of freedom and p. The shared table lends only its size and labels to the
 * drawn grid; the values themselves stay in local arrays, indexed by cell number. Values are
 * checked as they are typed, so both totals are finite by the time they are compared and the
 * statistic is computed.
 */
#include "frequencies/goodness_of_fit_dialog.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "frequencies/contingency_statistics.h"
#include "frequencies/table_screen.h"
#include "shell/services/colours.h"
#include "statistics/f_probability.h"
#include "shell/services/error_steps.h"

namespace qv::frequencies {

namespace {

constexpr int kFewestCells = 2;
// Also sizes the two value arrays and the row labels; the prompt spells out 2-7 as text and has to
// change with it.
constexpr int kMostCells = 7;
// These two are grid columns as well as the bounds of the entry loop, so they must stay
// consecutive.
constexpr int kObserved = 1;
constexpr int kExpected = 2;

}  // namespace

void RunGoodnessOfFit(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const shell::StepScope step(session, core::Ref::GoodnessOfFit);
    AnalysisHeader(session, "Goodness-of-Fit Test");
    // The values typed into cells 1 to n, indexed from 1 (entry 0 unused).
    std::array<float, kMostCells + 1> observed{};
    std::array<float, kMostCells + 1> expected{};
    float observedTotal = 0.0f;
    float expectedTotal = 0.0f;

    console.print("Enter number of cells (2-7):");
    const std::optional<double> cells = core::TypedNumber(console.readLine(), core::NumberRange::Int16);
    const int n = cells ? core::RoundToInt16(*cells) : 0;  // beyond 16 bits: refused as outside 2-7
    // Leaves before the shared table is changed, so a refused count keeps the earlier table.
    if (n < kFewestCells || n > kMostCells) {
        console.beep();
        return;
    }

    shell::ScreenReset(session);
    console.printLine("Enter Observed and Expected values in the table below:");
    CountTable& table = state.table;
    // Overwrites the size and labels an earlier analysis left in the state; the cells are not
    // written here.
    table.rowCount = n;
    table.columnCount = 2;
    // All seven labels are set, also those of rows beyond n.
    for (int r = 1; r <= kMostCells; ++r) table.rowLabel(r) = core::NumberToText(r).substr(1);
    table.columnLabel(1) = "Obs.";
    table.columnLabel(2) = "Exp.";
    DrawTableGrid(session, table, 0, GridLayout::GoodnessOfFit);

    // Entry goes row by row: observed 1, expected 1, observed 2 and so on.
    for (int j = 1; j <= n; ++j) {
        for (int i = kObserved; i <= kExpected; ++i) {
            float value = 0.0f;
            for (;;) {
                console.locate(CellRow(j), CellColumn(i));
                const std::optional<double> typed = core::TypedNumber(console.readLine(), core::NumberRange::Single);
                // A value beyond the single range is asked for again; so is one that would take its
                // column's total beyond it, and an expected value that is not above 0: it divides
                // the cell's term.
                if (typed) {
                    // Narrowed to single before the tests, so that they judge the very value that
                    // is stored.
                    value = core::ToSingle(*typed);
                    // The new total is tried out before anything is stored. With 3e38 already
                    // entered, a further 1e38 would pass the single limit of about 3.4e38 and
                    // become infinite, so the cell is asked again. An observed 0 is accepted, an
                    // expected 0 is not.
                    const float total = (i == kObserved ? observedTotal : expectedTotal) + value;
                    if (std::isfinite(total) && (i == kObserved || value > 0.0f)) break;
                }
                console.beep();
                console.locate(CellRow(j), CellColumn(i));
                // Wipes the refused text; the loop then puts the cursor back at the start of the
                // cell.
                console.print(core::Blanks(9));
            }
            // Reading the line moved the cursor, so it is set again and the formatted number lands
            // on the typed one.
            console.locate(CellRow(j), CellColumn(i));
            if (i == kObserved) {
                observed[static_cast<size_t>(j)] = value;
                observedTotal = observedTotal + value;
                console.print(core::FormatWithPicture("#####", {value}));
            } else {
                expected[static_cast<size_t>(j)] = value;
                expectedTotal = expectedTotal + value;
                console.print(core::FormatWithPicture("####.###", {value}));
            }
        }
    }
    console.locate(TotalsRow(n), 7);
    console.print(core::FormatWithPicture("######", {observedTotal}));
    console.locate(TotalsRow(n), 13);
    console.print(core::FormatWithPicture(" #####.#", {expectedTotal}));
    // An exact comparison: 30 against 30.001 already warns. It is a warning only, and the test
    // goes on.
    if (observedTotal != expectedTotal) {
        shell::UseBarColours(session);
        console.locate(22, 1);
        console.print("WARNING:TOTALS FOR EXPECTED AND OBSERVED DO NOT MATCH!");
        shell::UseTextColours(session);
    }

    // Passes cells 1 to n and leaves out the unused entry 0.
    const std::optional<float> chiSquare =
        GoodnessOfFitChiSquare(core::FromOne(observed, n), core::FromOne(expected, n));
    console.locate(23, 1);
    if (chiSquare) {
        console.printLine(core::FormatWithPicture("Calculated CHI SQUARE = #####.##", {*chiSquare}));
    } else {
        console.beep();
        console.printLine("The chi-square cannot be computed: it is too large to hold.");
    }
    // Shown even when the chi-square could not be computed; 4 cells give 3.
    console.print("Degrees of freedom = " + core::FreeNumberForm(n - 1));
    if (chiSquare) {
        console.tab(40);
        console.print("Appx p=");
        // The error flag is not looked at: on an error the p of 1 is printed.
        const float p = statistics::ChiSquareP(n - 1, *chiSquare, 499, statistics::SeriesPrecision::Double);
        console.print(core::FormatWithPicture(" ##.###", {p}));
    }
    console.locate(25, 1);
    console.print(std::string(session.profile.pressEnterText) + " to continue:");
    // Holds the results on the screen until Enter; what is typed is ignored.
    console.readLine();
}

}  // namespace qv::frequencies
