// Menu item F: the Kruskal-Wallis and Mann-Whitney tests on the cases of a numeric field grouped by a grouping
// field, with Newman-Keuls comparisons of the mean ranks from three groups on.
#pragma once

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

void RunNonParametric(shell::Session& session, ProgramState& state);

}  // namespace qv::group_comparison
