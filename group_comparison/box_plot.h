// The graphical comparison of groups: a table of each group's minimum, quartiles, median and
// maximum, and one horizontal box-and-whisker plot per group on a common value axis. Ends on Esc.
#pragma once

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

// Draws the groups 1 to groupCount of `state` (their counts and labels), whose values lie group
// after group in state.values from element 1. Returns on the text screen.
void GroupBoxPlot(shell::Session& session, ProgramState& state);

}  // namespace qv::group_comparison
