#include "group_comparison/paired_statistics.h"

#include <cmath>
#include <vector>

#include "statistics/f_probability.h"

namespace qv::group_comparison {

RepeatedMeasuresResult RepeatedMeasuresAnova(std::span<const float> values, int measures, int subjects) {
    RepeatedMeasuresResult r;
    const int m = measures, n = subjects, total = m * n;
    std::vector<double> subjectTotals(n, 0.0), measureTotals(m, 0.0);
    double grand = 0.0, squares = 0.0;
    for (int f = 0; f < m; ++f) {
        for (int s = 0; s < n; ++s) {
            const double v = values[static_cast<size_t>(f) * n + s];
            subjectTotals[s] += v;
            measureTotals[f] += v;
            grand += v;
            squares += v * v;
        }
    }
    double subjectSquares = 0.0, measureSquares = 0.0;
    for (double t : subjectTotals) subjectSquares += t * t;
    for (double t : measureTotals) measureSquares += t * t;
    const double grandSquared = grand * grand;

    r.dfTreatment = static_cast<int16_t>(m - 1);
    r.dfSubjects = static_cast<int16_t>(n - 1);
    r.dfTotal = static_cast<int16_t>(total - 1);
    r.dfError = static_cast<int16_t>((m - 1) * (n - 1));
    r.ssTreatment = static_cast<float>((m * measureSquares - grandSquared) / total);
    r.msTreatment = r.ssTreatment / static_cast<float>(r.dfTreatment);
    r.ssSubjects = static_cast<float>((n * subjectSquares - grandSquared) / total);
    r.ssTotal = static_cast<float>(squares - grandSquared / total);
    r.ssError = r.ssTotal - r.ssSubjects - r.ssTreatment;
    if (r.ssError <= 0.0f || r.dfError == 0) return r;
    r.msError = r.ssError / static_cast<float>(r.dfError);
    r.f = r.msTreatment / r.msError;
    r.p = statistics::FProbability(r.dfTreatment, r.dfError, r.f).p;
    r.valid = true;
    return r;
}

double IntervalCriticalT(int subjects) {
    if (subjects >= 30) return 1.96;
    for (double t = 1.96; t <= 3.0; t += 0.005) {
        if (statistics::FProbability(1, subjects - 1, static_cast<float>(t * t)).p <= 0.05f) return t;
    }
    return 0.0;
}

PairedResult PairedDifferences(std::span<const float> values, int subjects, std::span<float> differences) {
    PairedResult r;
    const int n = subjects;
    double sum = 0.0, squares = 0.0;
    for (int s = 0; s < n; ++s) {
        const float d = values[s] - values[static_cast<size_t>(n) + s];
        differences[s] = d;
        sum += d;
        squares += static_cast<double>(d) * d;
    }
    r.meanDifference = static_cast<float>(sum / n);
    const double variance = n > 1 ? (squares - r.meanDifference * sum) / (n - 1) : 0.0;
    // Identical differences can leave a rounding residue below zero.
    r.sdDifference = variance > 0.0 ? std::sqrt(variance) : 0.0;
    r.criticalT = IntervalCriticalT(n);
    if (r.criticalT > 0.0) {
        const double half = r.criticalT * r.sdDifference / std::sqrt(static_cast<double>(n));
        r.lower = r.meanDifference - half;
        r.upper = r.meanDifference + half;
        r.intervalShown = true;
    }
    return r;
}

}  // namespace qv::group_comparison
