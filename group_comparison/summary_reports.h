// The printed summaries of the independent-groups and repeated-measures analyses: the results screen again, line
// for line, on the printer or a file, with the Newman-Keuls summary when comparisons were run.
#pragma once

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

void IndependentGroupsReport(shell::Session& session, ProgramState& state);
void RepeatedMeasuresReport(shell::Session& session, ProgramState& state);

}  // namespace qv::group_comparison
