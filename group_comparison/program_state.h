// What the group-comparison program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
//
// The case arrays hold elements 1 to 4000; element 0 exists and is not used, so a case's number is its index.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "group_comparison/group_statistics.h"
#include "group_comparison/newman_keuls.h"
#include "group_comparison/paired_statistics.h"
#include "statistics/report_output.h"

namespace qv::group_comparison {

inline constexpr int kCaseLimit = 4000;

struct ProgramState {
    // Set only while item D runs.
    bool summaryDataMode = false;

    // The analysis values of the cases.
    std::vector<float> values = std::vector<float>(kCaseLimit + 1);
    // The group number of each case (independent groups), or one sample's values (single sample), or the values
    // read subject by subject (repeated measures).
    std::vector<float> sample = std::vector<float>(kCaseLimit + 1);
    // The grouping field's text of each case.
    std::vector<std::string> labels = std::vector<std::string>(kCaseLimit + 1);
    // Per-group results, the five quantiles of one sample, the paired differences.
    std::vector<float> work = std::vector<float>(kCaseLimit + 1);

    // Groups 1 to groupCount of the last analysis (element 0 unused).
    std::array<Group, kMostGroups + 1> groups{};
    int16_t groupCount = 0;
    int32_t caseCount = 0;  // typed group sizes add up beyond 16 bits
    int16_t missingCount = 0;
    bool moreThanTenGroups = false;
    // "first N of M records used" when the case limit stopped the last reading, else empty.
    std::string recordsUsed;

    // The fields of the last analysis: grouping and data field (independent groups and ranks), the chosen fields
    // (repeated measures).
    int groupingField = 0;
    int dataField = 0;
    std::vector<int16_t> chosenFields;

    // Results the printed summaries read.
    OneWayAnovaResult anova;
    TwoGroupResult twoGroups;
    RepeatedMeasuresResult repeated;
    PairedResult paired;
    bool multipleComparisonsDone = false;
    NewmanKeulsResult comparisons;

    statistics::ReportOutput report;
};

}  // namespace qv::group_comparison
