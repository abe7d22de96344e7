// Reading the cases of one numeric field split into groups by the text of a grouping field, as the
// independent-groups analysis and the rank tests do, and the sorts that order them.
#pragma once

#include <string>

#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

// The two field prompts with their screens: grouping field, then data field, again from the title when both are
// the same field. `printTitle` clears the screen and prints the analysis title. False when either is cancelled.
bool ChooseGroupingAndDataFields(shell::Session& session, ProgramState& state, void (*printTitle)(shell::Session&));

// Reads the cases of state.dataField grouped by state.groupingField into the per-case tables (value, group number,
// label) and the group table (labels and counts, in order of first appearance, at most 10 groups), with the
// missing count (a blank data field and one beyond the single range are missing values), the more-than-10-groups
// flag and the 4000-case limit, its message and the records it left unread.
void ReadGroupedCases(shell::Session& session, ProgramState& state);

// Sort cases 1 … caseCount by label (moving value and group number with it), and groups 1 … groupCount by label
// (moving the count with it): text order by character codes, so "10" before "2".
void SortCasesByLabel(ProgramState& state);
void SortGroupsByLabel(ProgramState& state);

// Sorts cases 1 … caseCount by value, moving label and group number with them.
void SortCasesByValue(ProgramState& state);

}  // namespace qv::group_comparison
