// Menu item D: Pearson's correlation of two numeric fields with R-square and the t test of
// rho = 0, and Spearman's rank correlation.
#pragma once

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

void RunCorrelations(shell::Session& session, ProgramState& state);

}  // namespace qv::regression
