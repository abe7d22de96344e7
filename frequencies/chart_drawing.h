// The drawing of the three-dimensional bar graph, called once item E has made its checks and
// messages on the text screen; it returns with the text screen reset.
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// The graph of the last contingency table (at most 10 x 12), from its "For the previously defined"
// line on.
void DrawThreeDimensionalBarGraph(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
