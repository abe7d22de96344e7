// Item B: the frequency table of one field, with the pie chart, the pictograph and printing.
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

void RunFrequencies(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
