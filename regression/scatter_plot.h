// The scatter plot: the cases (CaseMatrix column 2 against YValues) as small circles in a 500 x
// 150 frame, with numbered ticks, axis titles and optionally one straight line. The axis titles and
// ranges are asked first, with defaults from the data; Esc returns, R starts again.
#pragma once

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

// Draws state.plot's points and line. Changes the axis titles of state.plot and sets SavedXMin
// and SavedXMax; returns on the text screen.
void ScatterPlot(shell::Session& session, ProgramState& state);

}  // namespace qv::regression
