// The computations of the independent-groups analysis, all from per-group counts, sums and standard deviations:
// the group sums of sorted cases, the one-way analysis of variance and the two-group tests. Each takes its values
// and groups as spans with group 1 first, at 0 (the program's tables from 1 pass core::FromOne).
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace qv::group_comparison {

inline constexpr int kMostGroups = 10;

struct Group {
    std::string label;
    int16_t count = 0;
    float sum = 0.0f;
    float standardDeviation = 0.0f;
    // The mean of the values as held, in double (from the values by two passes, or the typed mean); not a number
    // where only the sum is known, which then stands for it.
    double accurateMean = std::numeric_limits<double>::quiet_NaN();

    // The single-precision mean, sum / count; the group must have a case.
    float mean() const { return sum / static_cast<float>(count); }
};

// Sums and standard deviations of groups whose values lie group after group in `values` (group 1's count of
// values first, at 0): sum of the values; standard deviation 0 below two cases, else √((Σx² − sum²/n) / (n − 1)),
// all in single precision, kept where it is within 1 part in 10^4 of the deviation of the values by two passes
// in double and that one otherwise (offset values cancel the single-precision difference).
void GroupSumsAndDeviations(std::span<const float> values, std::span<Group> groups);

struct OneWayAnovaResult {
    float ssTreatment = 0, ssError = 0, ssTotal = 0;
    int32_t dfTreatment = 0, dfError = 0, dfTotal = 0;  // typed group sizes add up beyond 16 bits
    float msTreatment = 0, msError = 0, f = 0;
    float p = 1;         // of F with (k − 1, N − k) degrees of freedom
    bool valid = false;  // false when the error mean square is zero or has no degrees of freedom
};

// Of groups 1 to k, group 1 first, at 0. Single precision throughout. SS_treat = Σ(sum²/n) − (Σsum / N)·Σsum;
// SS_error = Σ(n − 1)·s². Each sum of squares is kept where it is within 1 part in 10^4 of its value in double by
// deviations (Σn(x̄ − x̄..)² of the accurate group means, Σ(n − 1)·s² of the deviations held) and is that one
// otherwise.
OneWayAnovaResult OneWayAnova(std::span<const Group> groups, int totalCases);

struct TwoGroupResult {
    float varianceRatio = 0;  // the larger variance over the smaller
    int32_t ratioDf1 = 0, ratioDf2 = 0;
    float ratioP = 1;
    float equalT = 0;
    int32_t equalDf = 0;
    float equalP = 1;
    float unequalT = 0;
    int32_t unequalDf = 0;
    float unequalP = 1;
};

// Why the two-group tests of groups 1 and 2 (at 0 and 1) cannot be computed, empty when they can.
std::string TwoGroupProblem(std::span<const Group> groups);

// Of groups 1 and 2 (at 0 and 1): the variance-ratio test, the equal-variance t (√F of the analysis of variance,
// negative when group 1's mean is below group 2's) and the unequal-variance t with its degrees of freedom rounded
// half to even. The p-values are FTestP's: beyond the caps of the series, the exact tail of the true degrees of
// freedom. The groups must pass TwoGroupProblem and the analysis must be valid.
TwoGroupResult TwoGroupTests(std::span<const Group> groups, const OneWayAnovaResult& anova, int totalCases);

}  // namespace qv::group_comparison
