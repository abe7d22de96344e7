// Item C: observed and expected values of 2 to 7 cells typed into the grid, tested by chi-square
// with cells - 1 degrees of freedom.
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

void RunGoodnessOfFit(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
