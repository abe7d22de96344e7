// Menu item B: the regression of one numeric field (Y) on another (X), its summary statistics,
// mean squares, correlation, equation and the t test of the slope; then the plot offer and the
// prediction table.
#pragma once

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

void RunSimpleRegression(shell::Session& session, ProgramState& state);

}  // namespace qv::regression
