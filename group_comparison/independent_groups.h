// Menu items B and D: independent groups from a grouping field of the database or from typed group summaries;
// the group listing, the two-group tests or the one-way analysis of variance, and the offers of multiple
// comparisons, graph and printed summary.
#pragma once

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

// Item B: the groups of a grouping field of the database.
void RunIndependentGroups(shell::Session& session, ProgramState& state);
// Item D: typed group summaries (mean, standard deviation and size of each group).
void RunSummaryIndependentGroups(shell::Session& session, ProgramState& state);

}  // namespace qv::group_comparison
