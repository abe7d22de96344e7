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

// The per-group tables hold groups 1 to k at their numbers; element 0 exists and is not used.
struct NewmanKeulsInput {
    NewmanKeulsInput(ComparisonMode comparisonMode, int groups)
        : mode(comparisonMode), values(groups + 1), counts(groups + 1), labels(groups + 1) {}
    int groupCount() const { return static_cast<int>(values.size()) - 1; }

    ComparisonMode mode;
    std::vector<float> values;  // per group: mean, or rank sum in rank mode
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

// Per-group and per-position tables from 1, as the input's; element 0 exists and is not used.
struct NewmanKeulsResult {
    ComparisonMode mode = ComparisonMode::Means;
    std::vector<float> values;        // per group, as compared: means, or mean ranks in rank mode
    std::vector<std::string> labels;  // per group
    std::vector<int> order;           // per rank position (1 the lowest value): its group number
    std::vector<PairComparison> pairs;  // in listing order: b = k down to 2, c = 1 to b − 1
    // The subset grid: one line per homogeneous subset, cells 1 to k ("   " or "---") by rank position.
    std::vector<std::vector<std::string>> subsetLines;
    bool longLabels = false;  // the column heads are group numbers and a legend names the groups
    std::string word() const { return mode == ComparisonMode::MeanRanks ? "Rank" : "Mean"; }
};

NewmanKeulsResult NewmanKeuls(const NewmanKeulsInput& input);

// The homogeneous-subset display from "Homogeneous Populations, groups ranked " to the explanation, as both the
// screen and the printed summary show it. `legendNames[g]` names group g (from 1) in its legend line ("GROUP=A"
// or a field name).
std::vector<std::string> HomogeneousSubsetLines(const NewmanKeulsResult& result,
                                                const std::vector<std::string>& legendNames);

// Prints the listing of all pairs, waits for Enter, prints the homogeneous subsets; returns the result.
NewmanKeulsResult ShowNewmanKeuls(shell::Session& session, const NewmanKeulsInput& input,
                                  const std::vector<std::string>& legendNames);

}  // namespace qv::group_comparison
