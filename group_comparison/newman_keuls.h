// Newman-Keuls multiple comparisons: the ranking of the group means (or mean ranks), every pairwise comparison
// with its span, q statistic and 5 % critical value, the step-down decisions and the homogeneous subsets. The
// computation is NewmanKeuls; ShowNewmanKeuls prints it for the three analyses that offer it.
#pragma once

#include <string>
#include <vector>

#include "shell/services/session.h"

namespace qv::group_comparison {

enum class ComparisonMode {
    Means,           // groups of the independent-groups analysis
    FieldsAsGroups,  // the fields of the repeated-measures analysis
    MeanRanks,       // the groups of the rank tests; the values are rank sums
};

struct NewmanKeulsInput {
    ComparisonMode mode = ComparisonMode::Means;
    std::vector<float> values;  // per group (index 0 = group 1): mean, or rank sum in rank mode
    std::vector<int> counts;
    std::vector<std::string> labels;
    float msError = 0;  // ignored in rank mode
    int df = 0;         // rank mode uses 500
};

struct PairComparison {
    int higher = 0;  // group numbers (from 1)
    int lower = 0;
    int span = 0;
    float difference = 0, q = 0, critical = 0;
};

struct NewmanKeulsResult {
    ComparisonMode mode = ComparisonMode::Means;
    std::vector<float> values;        // as compared: means, or mean ranks in rank mode
    std::vector<std::string> labels;  // per group
    std::vector<int> order;           // rank position (index 0 = position 1) -> group number
    std::vector<PairComparison> pairs;  // in listing order: b = k down to 2, c = 1 to b − 1
    // The subset grid: one line per homogeneous subset, k cells of "   " or "---" by rank position.
    std::vector<std::vector<std::string>> subsetLines;
    bool longLabels = false;  // the column heads are group numbers and a legend names the groups
    std::string word() const { return mode == ComparisonMode::MeanRanks ? "Rank" : "Mean"; }
};

NewmanKeulsResult NewmanKeuls(const NewmanKeulsInput& input);

// The homogeneous-subset display from "Homogeneous Populations, groups ranked " to the explanation, as both the
// screen and the printed summary show it. `legendNames` names group g in its legend line ("GROUP=A" or a field
// name).
std::vector<std::string> HomogeneousSubsetLines(const NewmanKeulsResult& result,
                                                const std::vector<std::string>& legendNames);

// Prints the listing of all pairs, waits for Enter, prints the homogeneous subsets; returns the result.
NewmanKeulsResult ShowNewmanKeuls(shell::Session& session, const NewmanKeulsInput& input,
                                  const std::vector<std::string>& legendNames);

}  // namespace qv::group_comparison
