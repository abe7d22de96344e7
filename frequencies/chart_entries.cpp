/*
 * Prepares the count table for three charts and starts them. The pie chart and pictograph get
 * copies of the counts and labels in their own input structures, whereas the bar graph works on
 * the program state itself, after its table has been cut to size and found not empty.
 */
#include "frequencies/chart_entries.h"

#include <string>

#include "frequencies/bar_graph_3d.h"
#include "frequencies/field_choice.h"
#include "frequencies/pictograph.h"
#include "frequencies/pie_chart.h"
#include "frequencies/table_screen.h"
#include "shell/services/error_steps.h"

namespace qv::frequencies {

namespace {

// Twelve columns bring the floor's right corner to 310 + 26·12 = 622; a thirteenth would pass 640,
// the width of 80 columns of 8 pixels.
constexpr int kGraphColumnLimit = 12;
constexpr int kGraphRowLimit = 10;

}  // namespace

void ShowPieChart(shell::Session& session, const ProgramState& state) {
    PieChartInputs inputs;
    // Only column 1 is read. Counts and labels are filled together, so entry i of both belongs to
    // row i + 1.
    for (int r = 1; r <= state.table.rowCount; ++r) {
        inputs.counts.push_back(state.table.at(r, 1));
        inputs.labels.push_back(state.table.rowLabel(r));
    }
    inputs.defaultTitle = ChosenFieldName(session, state, 1) + ":" + session.database.name;
    PieChart(session, inputs);
}

void ShowPictograph(shell::Session& session, const ProgramState& state) {
    PictographInputs inputs;
    for (int r = 1; r <= state.table.rowCount; ++r) {
        inputs.counts.push_back(state.table.at(r, 1));
        inputs.labels.push_back(state.table.rowLabel(r));
    }
    inputs.databaseName = session.database.name;
    inputs.fieldName = ChosenFieldName(session, state, 1);
    Pictograph(session, inputs);
}

void RunThreeDimensionalBarGraph(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const shell::StepScope step(session, core::Ref::ChartEntry);
    const std::string pressEnter(session.profile.pressEnterText);
    for (;;) {  // R at the graph's prompt starts the item again
        AnalysisHeader(session, "Three Dimensional Bar Graph");
        if (state.table.columnCount > kGraphColumnLimit) {
            // Lowers the count in the shared state, so the cut outlasts this graph and the message
            // does not return on a replot.
            state.table.columnCount = kGraphColumnLimit;
            console.print("Columns truncated to 12. " + pressEnter + " to acknowledge:");
            console.readLine();
        }
        if (state.table.rowCount > kGraphRowLimit) {
            state.table.rowCount = kGraphRowLimit;
            console.print("Rows truncated to 10. " + pressEnter + " to acknowledge:");
            console.readLine();
        }
        // Comes after both cuts. A table of zeros would give a count scale of 0, four ticks of 0
        // and no bars.
        if (state.table.grandTotal() == 0) {
            console.beep();
            console.print("YOU MUST FIRST ENTER DATA IN A CONTENGENCY TABLE" + pressEnter);
            console.readLine();
            return;
        }
        if (BarGraph3d(session, state) == BarGraphEnd::Left) return;
    }
}

}  // namespace qv::frequencies
