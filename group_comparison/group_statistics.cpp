/*
 * Computes the group sums and deviations, the analysis of variance and the two-group tests.
 * GroupSumsAndDeviations fills the groups, OneWayAnova works from those summaries alone, and
 * TwoGroupTests takes both the groups and the analysis result. TwoGroupProblem has to be asked
 * before TwoGroupTests, which divides by deviations and by counts less one. Single-precision
 * results are compared with double-precision ones through KeepOrMend and KeepOrMendSum.
 */
#include "group_comparison/group_statistics.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "statistics/accurate_variance.h"
#include "statistics/f_probability.h"

namespace qv::group_comparison {

void GroupSumsAndDeviations(std::span<const float> values, std::span<Group> groups) {
    // Runs on across the groups: counts 3 and 4 take elements 0 to 2 and 3 to 6. If the values run
    // out, the remaining groups get what is left or nothing.
    size_t next = 0;
    for (Group& group : groups) {
        const size_t first = next;
        float sum = 0.0f;
        float sumOfSquares = 0.0f;
        for (int i = 0; i < group.count && next < values.size(); ++i, ++next) {
            sum += values[next];
            sumOfSquares += values[next] * values[next];
        }
        const std::span<const float> own = values.subspan(first, next - first);
        double accurateSum = 0.0;
        for (float v : own) accurateSum += v;
        // Thousands of offset values summed in single precision move the mean in its printed digits.
        group.sum = statistics::KeepOrMendSum(sum, accurateSum);
        group.accurateMean = own.empty() ? 0.0 : accurateSum / static_cast<double>(own.size());
        const float n = group.count;
        // One case would make the divisor n - 1 zero. The sum and the accurate mean are already
        // set at this point.
        if (group.count < 2) {
            group.standardDeviation = 0.0f;
            continue;
        }
        // For the values 1, 2, 3 this is the root of (14 - 36 / 3) / 2, which is 1.
        const float computed = std::sqrt((sumOfSquares - sum * sum / n) / (n - 1.0f));
        const double accurate = std::sqrt(statistics::CorrectedSumOfSquares(own) / (n - 1.0));
        group.standardDeviation = statistics::KeepOrMend(computed, accurate);
    }
}

OneWayAnovaResult OneWayAnova(std::span<const Group> groups, int totalCases) {
    OneWayAnovaResult r;
    float squaresOverCounts = 0.0f;
    float totalSum = 0.0f;
    float ssError = 0.0f;
    std::vector<double> means, counts;
    double accurateError = 0.0;
    for (const Group& g : groups) {
        // Each group needs at least one case, as its count is a divisor here.
        squaresOverCounts += g.sum * g.sum / static_cast<float>(g.count);
        totalSum += g.sum;
        ssError += static_cast<float>(g.count - 1) * (g.standardDeviation * g.standardDeviation);
        const double sd = g.standardDeviation;
        means.push_back(std::isnan(g.accurateMean) ? static_cast<double>(g.sum) / g.count : g.accurateMean);
        counts.push_back(g.count);
        accurateError += (g.count - 1.0) * (sd * sd);
    }
    const int k = static_cast<int>(groups.size());
    // Groups 1, 2, 3 and 3, 4, 5 have sums 6 and 12: 12 + 48 - (18 / 6) * 18 gives 6. With an
    // error sum of 4 on 4 degrees of freedom, F is 6.
    r.ssTreatment = statistics::KeepOrMend(squaresOverCounts - (totalSum / static_cast<float>(totalCases)) * totalSum,
                                           statistics::WeightedCorrectedSumOfSquares(means, counts));
    r.ssError = statistics::KeepOrMend(ssError, accurateError);
    r.ssTotal = r.ssTreatment + r.ssError;
    r.dfTreatment = k - 1;
    r.dfError = totalCases - k;
    r.dfTotal = totalCases - 1;
    r.msTreatment = r.dfTreatment > 0 ? r.ssTreatment / static_cast<float>(r.dfTreatment) : 0.0f;
    // Written as a negated comparison so that a sum that is not a number also ends here. The sums
    // of squares and degrees of freedom are filled in by now, while p stays 1 and valid stays
    // false.
    if (r.dfError < 1 || !(r.ssError > 0.0f)) return r;
    r.msError = r.ssError / static_cast<float>(r.dfError);
    r.f = r.msTreatment / r.msError;
    r.p = statistics::FTestP(r.dfTreatment, r.dfError, r.f);
    r.valid = true;
    return r;
}

std::string TwoGroupProblem(std::span<const Group> groups) {
    // Counts are checked first, because GroupSumsAndDeviations gives a group below two cases a
    // deviation of 0, which would otherwise be reported as the cause.
    for (const Group& g : groups) {
        if (g.count < 2) return "group " + g.label + " has fewer than two cases.";
    }
    const Group& group1 = groups[0];
    const Group& group2 = groups[1];
    if (group1.standardDeviation == 0.0f || group2.standardDeviation == 0.0f) {
        return "a standard deviation is zero.";
    }
    return {};
}

TwoGroupResult TwoGroupTests(std::span<const Group> groups, const OneWayAnovaResult& anova, int totalCases) {
    TwoGroupResult r;
    const Group& group1 = groups[0];
    const Group& group2 = groups[1];
    double sA = group1.standardDeviation, sB = group2.standardDeviation;
    int nA = group1.count, nB = group2.count;
    // The larger deviation becomes A and its count moves with it, so the ratio is not below 1 and
    // the degrees of freedom match. Deviations 2 and 4 with counts 5 and 8 give a ratio of 4 on 7
    // and 4.
    if (sA < sB) {
        std::swap(sA, sB);
        std::swap(nA, nB);
    }
    // A ratio beyond the single range (a deviation near 0 beside an ordinary one) is an Overflow run-time error.
    r.varianceRatio = core::ToSingle((sA / (sB * sB)) * sA);
    r.ratioDf1 = nA - 1;
    r.ratioDf2 = nB - 1;
    r.ratioP = statistics::FTestP(r.ratioDf1, r.ratioDf2, r.varianceRatio);

    const float mean1 = group1.sum / static_cast<float>(group1.count);
    const float mean2 = group2.sum / static_cast<float>(group2.count);
    auto accurateMean = [](const Group& g) {
        return std::isnan(g.accurateMean) ? static_cast<double>(g.sum) / g.count : g.accurateMean;
    };
    // For two groups t squared equals F, so the analysis must be of these same two groups. The
    // root loses the direction, which the means restore.
    r.equalT = std::sqrt(anova.f);
    // Single-precision means that came out equal leave the sign to the accurate ones.
    if (mean1 < mean2 || (mean1 == mean2 && accurateMean(group1) < accurateMean(group2))) r.equalT = -r.equalT;
    r.equalDf = totalCases - 2;
    r.equalP = statistics::FTestP(1, r.equalDf, anova.f);

    // A and B may be groups 2 and 1 after the exchange. That does no harm, as the shares enter the
    // root and the degrees of freedom symmetrically; the sign comes from the means.
    const double vA = sA * sA, vB = sB * sB;
    const double shareA = vA / nA, shareB = vB / nB;
    // The difference of the single-precision means cancels on offset values (their sums have lost the digits
    // that differ): kept within 1 part in 10^4 of the difference of the accurate means, that one otherwise.
    const double root = std::sqrt(shareA + shareB);
    r.unequalT = statistics::KeepOrMend(core::ToSingle((mean1 - mean2) / root),
                                        (accurateMean(group1) - accurateMean(group2)) / root);
    // Shares of 16 / 8 = 2 and 4 / 5 = 0.8 give 7.84 / (4 / 7 + 0.64 / 4), about 10.7, rounded to
    // 11.
    const double df = (shareA + shareB) * (shareA + shareB) /
                      (shareA * shareA / (nA - 1) + shareB * shareB / (nB - 1));
    r.unequalDf = static_cast<int32_t>(core::RoundToInteger(df));
    r.unequalP = statistics::FTestP(1, r.unequalDf, r.unequalT * r.unequalT);
    return r;
}

}  // namespace qv::group_comparison
