#include "frequencies/chart_entries.h"

#include <string>

#include "frequencies/chart_drawing.h"
#include "frequencies/table_screen.h"

namespace qv::frequencies {

namespace {

constexpr int kMostSlicesOrBars = 10;
constexpr int kGraphColumnLimit = 12;
constexpr int kGraphRowLimit = 10;

}  // namespace

void PieChart(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    if (state.table.rowCount > kMostSlicesOrBars) {
        console.beep();
        console.locate(25, 1);
        console.print(std::string("Too many slices. ") + shell::PressEnterText(session.module));
        console.readLine();
        return;
    }
    DrawPieChart(session, state);
}

void Pictograph(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    if (state.table.rowCount > kMostSlicesOrBars) {
        console.locate(25, 1);
        console.print(std::string("Too many bars graph. ") + shell::PressEnterText(session.module));
        console.readLine();
        return;
    }
    DrawPictograph(session, state);
}

void ThreeDimensionalBarGraph(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    session.at(core::Ref::ChartEntry);
    const std::string pressEnter = shell::PressEnterText(session.module);
    AnalysisHeader(session, "Three Dimensional Bar Graph");
    if (state.table.columnCount > kGraphColumnLimit) {
        state.table.columnCount = kGraphColumnLimit;
        console.print("Columns truncated to 12. " + pressEnter + " to acknowledge:");
        console.readLine();
    }
    if (state.table.rowCount > kGraphRowLimit) {
        state.table.rowCount = kGraphRowLimit;
        console.print("Rows truncated to 10. " + pressEnter + " to acknowledge:");
        console.readLine();
    }
    if (state.table.grandTotal() == 0) {
        console.beep();
        console.print("YOU MUST FIRST ENTER DATA IN A CONTENGENCY TABLE" + pressEnter);
        console.readLine();
        return;
    }
    DrawThreeDimensionalBarGraph(session, state);
}

}  // namespace qv::frequencies
