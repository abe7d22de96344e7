#include "group_comparison/group_statistics.h"

#include <cmath>
#include <utility>

#include "core/numbers.h"
#include "statistics/f_probability.h"

namespace qv::group_comparison {

void GroupSumsAndDeviations(std::span<const float> values, std::span<Group> groups) {
    size_t next = 0;
    for (Group& group : groups) {
        float sum = 0.0f;
        float sumOfSquares = 0.0f;
        for (int i = 0; i < group.count && next < values.size(); ++i, ++next) {
            sum += values[next];
            sumOfSquares += values[next] * values[next];
        }
        group.sum = sum;
        const float n = group.count;
        group.standardDeviation =
            group.count < 2 ? 0.0f : std::sqrt((sumOfSquares - sum * sum / n) / (n - 1.0f));
    }
}

OneWayAnovaResult OneWayAnova(std::span<const Group> groups, int totalCases) {
    OneWayAnovaResult r;
    float squaresOverCounts = 0.0f;
    float totalSum = 0.0f;
    float ssError = 0.0f;
    for (const Group& g : groups) {
        squaresOverCounts += g.sum * g.sum / static_cast<float>(g.count);
        totalSum += g.sum;
        ssError += static_cast<float>(g.count - 1) * (g.standardDeviation * g.standardDeviation);
    }
    const int k = static_cast<int>(groups.size());
    r.ssTreatment = squaresOverCounts - (totalSum / static_cast<float>(totalCases)) * totalSum;
    r.ssError = ssError;
    r.ssTotal = r.ssTreatment + r.ssError;
    r.dfTreatment = static_cast<int16_t>(k - 1);
    r.dfError = static_cast<int16_t>(totalCases - k);
    r.dfTotal = static_cast<int16_t>(totalCases - 1);
    r.msTreatment = r.dfTreatment > 0 ? r.ssTreatment / r.dfTreatment : 0.0f;
    if (r.dfError < 1 || !(r.ssError > 0.0f)) return r;
    r.msError = r.ssError / r.dfError;
    r.f = r.msTreatment / r.msError;
    r.p = statistics::FProbability(r.dfTreatment, r.dfError, r.f).p;
    r.valid = true;
    return r;
}

std::string TwoGroupProblem(std::span<const Group> groups) {
    for (const Group& g : groups) {
        if (g.count < 2) return "group " + g.label + " has fewer than two cases.";
    }
    if (groups[0].standardDeviation == 0.0f || groups[1].standardDeviation == 0.0f) {
        return "a standard deviation is zero.";
    }
    return {};
}

TwoGroupResult TwoGroupTests(std::span<const Group> groups, const OneWayAnovaResult& anova, int totalCases) {
    TwoGroupResult r;
    double sA = groups[0].standardDeviation, sB = groups[1].standardDeviation;
    int nA = groups[0].count, nB = groups[1].count;
    if (sA < sB) {
        std::swap(sA, sB);
        std::swap(nA, nB);
    }
    r.varianceRatio = static_cast<float>((sA / (sB * sB)) * sA);
    r.ratioDf1 = static_cast<int16_t>(nA - 1);
    r.ratioDf2 = static_cast<int16_t>(nB - 1);
    r.ratioP = statistics::FProbability(r.ratioDf1, r.ratioDf2, r.varianceRatio).p;

    const float mean1 = groups[0].sum / static_cast<float>(groups[0].count);
    const float mean2 = groups[1].sum / static_cast<float>(groups[1].count);
    r.equalT = std::sqrt(anova.f);
    if (mean1 < mean2) r.equalT = -r.equalT;
    r.equalDf = static_cast<int16_t>(totalCases - 2);
    r.equalP = statistics::FProbability(1, r.equalDf, anova.f).p;

    const double vA = sA * sA, vB = sB * sB;
    const double shareA = vA / nA, shareB = vB / nB;
    r.unequalT = static_cast<float>((mean1 - mean2) / std::sqrt(shareA + shareB));
    const double df = (shareA + shareB) * (shareA + shareB) /
                      (shareA * shareA / (nA - 1) + shareB * shareB / (nB - 1));
    r.unequalDf = core::RoundToInt16(df);
    r.unequalP = statistics::FProbability(1, r.unequalDf, r.unequalT * r.unequalT).p;
    return r;
}

}  // namespace qv::group_comparison
