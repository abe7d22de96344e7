/*
 * Turns a finished fit into residuals, lends them to the scatter plot through the shared case
 * arrays and then takes them out again. Each dialog first copies the values it is about to
 * overwrite, writes the residuals into YValues, and calls PlotResiduals, which fills state.plot
 * and runs ScatterPlot. After a multiple regression the chosen x values also stand in for
 * CaseMatrix column 2. The arrays hold observed data again only once the copy-back loop has run,
 * so code that needs the observations must not come between these steps.
 */
#include "regression/residual_plot.h"

#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/numbers.h"
#include "regression/scatter_plot.h"
#include "regression/variable_selection.h"

namespace qv::regression {

namespace {

// Fills every field of state.plot afresh, because ScatterPlot edits the titles in place and an
// earlier plot leaves its own line and labels there.
void PlotResiduals(shell::Session& session, ProgramState& state, const std::string& xLabel, int n) {
    state.plot.xLabel = xLabel;
    state.plot.yLabel = "RESIDUALS";
    state.plot.pointCount = n;
    // Intercept 0 and slope 0 give y = 0 for each x, so the line shows only when the y limits
    // include 0.
    state.plot.line = LineEquation{0, 0};  // the zero line
    ScatterPlot(session, state);
}

}  // namespace

void SimpleResidualDialog(shell::Session& session, ProgramState& state) {
    services::Console& console = session.console;
    console.print("Do you wish to examine the residuals (y/N)");
    const std::string answer = console.readAnswer();
    // Only the first character counts, and an empty answer means no. The emptiness test must come
    // first, since answer[0] is examined after it.
    if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) return;

    const int n = state.caseCount;
    // `ScratchValues`: YValues saved as single-precision reals while the residuals stand in it,
    // indexed from 1 by case.
    std::vector<float> savedY(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const size_t c = static_cast<size_t>(i);
        // The fitted value comes from the single-precision equation, the same one drawn on the
        // regression plot. The sum is formed in double precision and rounded once. With intercept
        // 2, slope 3 and x = 4 it is 14, so an observed 15 leaves a residual of 1.
        const float fitted = core::ToSingle(static_cast<double>(state.intercept) +
                                            static_cast<double>(state.slope) * state.caseMatrix(i, 2));
        savedY[c] = core::ToSingle(state.yValues[c]);
        state.yValues[c] = state.yValues[c] - static_cast<double>(fitted);
    }
    // Column 2 already holds X here, so only YValues has to be replaced and put back.
    PlotResiduals(session, state, FieldName(session.database, state.selectedFields[1]), state.caseCount);
    const int m = state.plot.pointCount;
    for (int i = 1; i <= m; ++i) state.yValues[static_cast<size_t>(i)] = savedY[static_cast<size_t>(i)];
}

// With two independent variables, "5" ends the menu, "3.4" gives entry 3, and "4.5" is refused
// because it lies above k + 2 = 4 without being exactly 5.
std::optional<int> ResidualMenuChoice(const std::string& answer, int independentCount) {
    if (answer.empty()) return std::nullopt;
    const std::optional<float> typed = AnswerValue(answer);
    if (!typed) return std::nullopt;  // beyond the single range: no entry
    const float v = *typed;
    if (v == static_cast<float>(independentCount + 3)) return independentCount + 3;
    if (v < 1.0f || v > static_cast<float>(independentCount + 2)) return std::nullopt;
    // A fraction names the nearest entry, so that the plot, its values and its title agree.
    return static_cast<int>(core::RoundToInteger(v));
}

void MultipleResidualMenu(shell::Session& session, ProgramState& state) {
    services::Console& console = session.console;
    const int k = state.selectedFields.count();
    const int n = state.caseCount;
    const std::string& dependentName = FieldName(session.database, state.dependentField);

    for (;;) {
        console.clear();
        console.printLine("Choose which variable to plot against the residuals");
        console.printLine();
        console.printLine(" 1)" + dependentName + " (The dependent variable)");
        // Entry j + 1 stands for independent variable j, which makes the entry number equal to its
        // CaseMatrix column, column 1 being the constant.
        for (int j = 1; j <= k; ++j) {
            console.printLine(core::NumberToText(j + 1) + ")" +
                              FieldName(session.database, state.selectedFields[j]));
        }
        console.printLine(core::NumberToText(k + 2) + ")Residuals by run order");
        console.printLine(core::NumberToText(k + 3) + ")End this plot procedure");

        std::optional<int> choice;
        for (;;) {
            console.printLine();
            console.print("Choose by number :");
            choice = ResidualMenuChoice(console.readLine(), k);
            if (choice) break;
            console.beep();
        }
        const int v = *choice;
        if (v == k + 3) return;

        // `ScratchValues`: YValues and CaseMatrix column 2 saved as single-precision reals while
        // the residuals and the chosen x values stand in them, indexed from 1 by case.
        std::vector<float> savedY(static_cast<size_t>(n) + 1);
        std::vector<float> savedX(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
            const size_t c = static_cast<size_t>(i);
            const int row = i;
            // Both copies are taken before anything is overwritten; entry 1 below also needs the
            // observed Y after YValues has become the residual.
            savedY[c] = core::ToSingle(state.yValues[c]);
            savedX[c] = core::ToSingle(state.caseMatrix(row, 2));
            state.yValues[c] = state.yValues[c] - state.fittedValues[c];
            if (v == 1) {
                state.caseMatrix(row, 2) = savedY[c];
            } else if (v == k + 2) {
                state.caseMatrix(row, 2) = static_cast<double>(i);
            } else {
                // For v = 2 this copies the column onto itself, as the first independent variable
                // already stands there.
                state.caseMatrix(row, 2) = state.caseMatrix(row, v);
            }
        }
        const std::string xLabel = v == 1       ? dependentName
                                   : v == k + 2 ? std::string("RUN ORDER")
                                                : FieldName(session.database, state.selectedFields[v - 1]);
        PlotResiduals(session, state, xLabel, state.caseCount);
        const int m = state.plot.pointCount;
        // Column 2 must be restored before the menu comes round again: otherwise choosing entry 2
        // would plot the x values of the previous choice.
        for (int i = 1; i <= m; ++i) {
            const size_t c = static_cast<size_t>(i);
            state.yValues[c] = savedY[c];
            state.caseMatrix(i, 2) = savedX[c];
        }
    }
}

}  // namespace qv::regression
