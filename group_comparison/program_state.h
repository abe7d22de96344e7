// What the group-comparison program keeps for the whole run: created by RunProgram, handed to every item. The
// values and groups of the last analysis and its results, which the listings, the printed summaries and the
// graphical comparison read.
//
// The per-case tables hold cases 1 to 4000 at their numbers and the per-group tables groups 1 to 10 at theirs;
// element 0 exists and is not used.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "group_comparison/group_statistics.h"
#include "group_comparison/newman_keuls.h"
#include "group_comparison/paired_statistics.h"
#include "statistics/report_output.h"

namespace qv::group_comparison {

inline constexpr int kCaseLimit = 4000;

struct ProgramState {
    // The value array: the analysis values group after group, group 1's first, from index 1 (the independent
    // groups sorted by label); the repeated-measures analysis stores measure f's value of subject s at
    // (f − 1)·caseCount + s.
    std::vector<float> values = std::vector<float>(kCaseLimit + 1);

    // The group table: groups 1 to groupCount (the measures, in the repeated-measures analysis) at their
    // numbers.
    std::array<Group, kMostGroups + 1> groups{};
    int16_t groupCount = 0;
    int32_t caseCount = 0;  // the cases read (subjects, in the repeated-measures analysis); typed group sizes
                            // add up beyond 16 bits
    int16_t missingCount = 0;
    // "first N of M records used" when the case limit stopped the last reading, else empty.
    std::string recordsUsed;

    // The fields of the last analysis: grouping and data field (independent groups and ranks), the chosen fields
    // (repeated measures: measure f's field number at index f, 1 to measureCount()).
    int groupingField = 0;
    int dataField = 0;
    std::vector<int16_t> chosenFields = std::vector<int16_t>(1);
    int measureCount() const { return static_cast<int>(chosenFields.size()) - 1; }

    // The last independent-groups analysis was of typed summary figures (item D), not of the database.
    bool summaryData = false;
    // Results the printed summaries read.
    OneWayAnovaResult anova;
    TwoGroupResult twoGroups;
    RepeatedMeasuresResult repeated;
    PairedResult paired;
    // The multiple comparisons of the last analysis, when the user asked for them.
    std::optional<NewmanKeulsResult> comparisons;

    statistics::ReportOutput report;
};

}  // namespace qv::group_comparison
