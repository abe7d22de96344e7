// Reading the cases of one numeric field split into groups by the text of a grouping field, as the
// independent-groups analysis and the rank tests do, and the sorts that order them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "group_comparison/group_statistics.h"
#include "group_comparison/program_state.h"
#include "shell/services/session.h"

namespace qv::group_comparison {

// The two field prompts with their screens: grouping field, then data field, again from the title when both are
// the same field. `printTitle` clears the screen and prints the analysis title. False when either is cancelled.
bool ChooseGroupingAndDataFields(shell::Session& session, ProgramState& state, void (*printTitle)(shell::Session&));

// The cases of a data field split into groups by the text of a grouping field. The per-case tables hold case i at
// index i, 1 to caseCount, the group table group g at index g, 1 to groupCount; element 0 exists and is not used.
struct GroupedCases {
    std::vector<float> values = std::vector<float>(kCaseLimit + 1);           // the value array
    std::vector<int16_t> groupNumbers = std::vector<int16_t>(kCaseLimit + 1);  // 1 to groupCount
    std::vector<std::string> labels = std::vector<std::string>(kCaseLimit + 1);  // the group-label array
    std::array<Group, kMostGroups + 1> groups{};  // labels and counts
    int16_t groupCount = 0;
    int32_t caseCount = 0;
    int16_t missingCount = 0;
    bool moreThanTenGroups = false;  // cases of an eleventh group were passed over
    // "first N of M records used" when the case limit stopped the reading, else empty.
    std::string recordsUsed;
};

// Reads the cases of `dataField` grouped by `groupingField`, the groups in order of first appearance (at most 10),
// with the missing count (a blank data field and one beyond the single range are missing values) and the
// 4000-case limit, its message and the records it left unread.
GroupedCases ReadGroupedCases(shell::Session& session, int groupingField, int dataField);

// Sort cases 1 … caseCount by label (moving value and group number with it), and groups 1 … groupCount by label
// (moving the count with it): text order by character codes, so "10" before "2".
void SortCasesByLabel(GroupedCases& cases);
void SortGroupsByLabel(GroupedCases& cases);

// Sorts cases 1 … caseCount by value, moving label and group number with them.
void SortCasesByValue(GroupedCases& cases);

}  // namespace qv::group_comparison
