// The drawings of the three charts of this program on the graphics screen. Each is called once its
// item has made its checks and messages on the text screen, and returns with the text screen reset.
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// The pie chart of column 1 of the count table (at most 10 categories).
void DrawPieChart(shell::Session& session, ProgramState& state);
// The pictograph bar chart of column 1 of the count table (at most 10 categories).
void DrawPictograph(shell::Session& session, ProgramState& state);
// The three-dimensional bar graph of the last contingency table (at most 10 x 12), from its
// "For the previously defined" line on.
void DrawThreeDimensionalBarGraph(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
