// The computations of the rank tests: ranks with ties averaged, rank sums per group, Mann-Whitney U with its
// normal approximation and Kruskal-Wallis H.
#pragma once

#include <span>
#include <vector>

namespace qv::group_comparison {

// Ranks of ascending values, `sorted[1]` to `sorted[n]` (element 0 not used: ranks are positions, from 1), at
// their positions from 1: a run of t equal values from position i gets (2i + t − 1) / 2.
std::vector<double> TiedRanks(std::span<const float> sorted);

struct MannWhitneyResult {
    float u1 = 0, u2 = 0, u = 0;  // U is the larger of U1 and U2
    double z = 0;
    float p = 1;
};

// From the rank sums and counts of two groups; z = (|U − n1·n2/2| − 0.5) / √(n1·n2·(N + 1)/12) with the
// continuity correction of one half, p two-sided by the normal approximation.
MannWhitneyResult MannWhitney(double rankSum1, int n1, double rankSum2, int n2);

// H = 12·Σ(R²/n) / (N(N + 1)) − 3(N + 1), without correction for ties; the rank sums and counts of groups 1 to k,
// group 1 first, at 0.
float KruskalWallisH(std::span<const double> rankSums, std::span<const int> counts);

}  // namespace qv::group_comparison
