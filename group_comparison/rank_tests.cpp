/*
 * Turns sorted values into ranks and rank sums into test statistics. TiedRanks comes first; its
 * ranks, summed per group, are what MannWhitney takes for two groups and KruskalWallisH for
 * several.
 */
#include "group_comparison/rank_tests.h"

#include <cmath>

#include "statistics/f_probability.h"

namespace qv::group_comparison {

// With 5, 7, 7, 9 at 1 to 4, the run at i = 2 has t = 2 and both 7s get (4 + 2 − 1) / 2 = 2.5.
std::vector<double> TiedRanks(std::span<const float> sorted) {
    // An empty span is caught first, since size() − 1 would wrap round.
    const size_t n = sorted.empty() ? 0 : sorted.size() - 1;
    std::vector<double> ranks(n + 1);
    for (size_t i = 1; i <= n;) {
        size_t t = 1;
        while (i + t <= n && sorted[i + t] == sorted[i]) ++t;
        const double position = static_cast<double>(i);
        const double rank = (2.0 * position + static_cast<double>(t) - 1.0) / 2.0;
        for (size_t j = i; j < i + t; ++j) ranks[j] = rank;
        i += t;
    }
    return ranks;
}

MannWhitneyResult MannWhitney(double rankSum1, int n1, double rankSum2, int n2) {
    MannWhitneyResult r;
    r.u1 = static_cast<float>(rankSum1 - n1 * (n1 + 1.0) / 2.0);
    r.u2 = static_cast<float>(rankSum2 - n2 * (n2 + 1.0) / 2.0);
    r.u = r.u1 > r.u2 ? r.u1 : r.u2;
    const double product = static_cast<double>(n1) * n2;
    const double total = static_cast<double>(n1) + n2;
    r.z = (std::fabs(r.u - product / 2.0) - 0.5) / std::sqrt(product * (total + 1.0) / 12.0);
    // Squaring z makes p two-sided; F with 1 and 499 degrees of freedom is the square of a nearly
    // normal t.
    r.p = statistics::FProbability(1, 499, static_cast<float>(r.z * r.z)).p;
    return r;
}

float KruskalWallisH(std::span<const double> rankSums, std::span<const int> counts) {
    double sum = 0.0;
    double total = 0.0;
    for (size_t g = 0; g < rankSums.size(); ++g) {
        // Each count must be above zero: 0/0 would make H NaN.
        sum += rankSums[g] * rankSums[g] / counts[g];
        total += counts[g];
    }
    return static_cast<float>(12.0 * sum / (total * (total + 1.0)) - 3.0 * (total + 1.0));
}

}  // namespace qv::group_comparison
