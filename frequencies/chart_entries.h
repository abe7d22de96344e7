// The charts as the items reach them: the frequency table handed to the pie chart and the
// pictograph, and the entry of the three-dimensional bar graph with its checks and messages on the
// text screen before it draws.
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// Answer "I" at the frequency prompt.
void ShowPieChart(shell::Session& session, const ProgramState& state);
// Answer "D" at the frequency prompt.
void ShowPictograph(shell::Session& session, const ProgramState& state);
// Item E: the header, the table cut to 12 columns and 10 rows (with a message each), and no graph
// while no table is defined (grand total 0).
void RunThreeDimensionalBarGraph(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
