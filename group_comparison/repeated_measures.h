// Menu item C: 2 to 10 numeric fields measured on each subject (record): the paired t-test with its 95 %
// interval for two fields, the repeated-measures analysis of variance for more, with the offers of multiple
// comparisons, graph and printed summary.
#pragma once

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

void RunRepeatedMeasures(shell::Session& session, ProgramState& state);

}  // namespace qv::group_comparison
