// The offer of the graphical comparison at the end of the independent-groups (database mode) and the
// repeated-measures analyses: the question on row 25 and, on "G", the box-and-whisker plots of the groups in the
// group table, whose values lie group after group in the value array.
#pragma once

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

void OfferGraph(shell::Session& session, ProgramState& state);

}  // namespace qv::group_comparison
