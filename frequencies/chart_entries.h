// The entries of the charts: the refusals and messages each makes on the text screen before it draws.
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// Answer "I" at the frequency prompt: more than 10 categories are refused with "Too many slices. ".
void PieChart(shell::Session& session, ProgramState& state);
// Answer "D" at the frequency prompt: more than 10 categories are refused with "Too many bars graph. ".
void Pictograph(shell::Session& session, ProgramState& state);
// Item E: the header, the table cut to 12 columns and 10 rows (with a message each), and no graph
// while no table is defined (grand total 0).
void ThreeDimensionalBarGraph(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
