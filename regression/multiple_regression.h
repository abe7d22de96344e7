// Menu item C: the regression of one numeric field on up to ten others, the coefficient table and
// the analysis-of-variance table; then the residual offer, the prediction form and another
// analysis on the same table.
#pragma once

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

void RunMultipleRegression(shell::Session& session, ProgramState& state);

}  // namespace qv::regression
