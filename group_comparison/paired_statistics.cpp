#include "group_comparison/paired_statistics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "statistics/accurate_variance.h"
#include "statistics/f_probability.h"

namespace qv::group_comparison {

namespace {

// A double beyond the single range as the infinity that the keep-or-mend rule never keeps.
float ToSingleOrInfinity(double x) {
    if (std::isfinite(x) && std::fabs(x) <= static_cast<double>(FLT_MAX)) return static_cast<float>(x);
    return std::isnan(x) ? static_cast<float>(x) : std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(x));
}

struct AccurateSquares {
    double treatment = 0, subjects = 0, total = 0, error = 0;
};

// The sums of squares of the subjects × treatments analysis by deviations from the means, in double:
// n·Σ(M̄f − Ḡ)², m·Σ(S̄s − Ḡ)², Σ(x − Ḡ)² and Σ(x − M̄f − S̄s + Ḡ)². An error sum within what the rounding of the
// means leaves (N·(10^-12·max|x|)², far below any spread of single-precision values) is 0, as it is in exact
// arithmetic.
AccurateSquares AccurateSumsOfSquares(std::span<const float> values, int m, int n) {
    std::vector<double> measureMeans(m, 0.0), subjectMeans(n, 0.0);
    double grand = 0.0;
    for (int f = 0; f < m; ++f) {
        for (int s = 0; s < n; ++s) {
            const double v = values[static_cast<size_t>(f) * n + s];
            measureMeans[f] += v / n;
            subjectMeans[s] += v / m;
            grand += v / (static_cast<double>(m) * n);
        }
    }
    AccurateSquares a;
    for (double mean : measureMeans) a.treatment += n * (mean - grand) * (mean - grand);
    for (double mean : subjectMeans) a.subjects += m * (mean - grand) * (mean - grand);
    a.total = statistics::CorrectedSumOfSquares(values.first(static_cast<size_t>(m) * n));
    for (int f = 0; f < m; ++f) {
        for (int s = 0; s < n; ++s) {
            const double residual = values[static_cast<size_t>(f) * n + s] - measureMeans[f] - subjectMeans[s] + grand;
            a.error += residual * residual;
        }
    }
    double largest = 0.0;
    for (float v : values.first(static_cast<size_t>(m) * n)) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    const double noise = 1e-12 * largest;
    if (a.error <= static_cast<double>(m) * n * noise * noise) a.error = 0.0;
    return a;
}

}  // namespace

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
    // The differences of the squared totals cancel on offset values: each sum of squares is kept where it lies
    // within 1 part in 10^4 of its value by deviations, and is that value otherwise.
    const AccurateSquares accurate = AccurateSumsOfSquares(values, m, n);
    const float ssTreatment = ToSingleOrInfinity((m * measureSquares - grandSquared) / total);
    const float ssSubjects = ToSingleOrInfinity((n * subjectSquares - grandSquared) / total);
    const float ssTotal = ToSingleOrInfinity(squares - grandSquared / total);
    r.ssTreatment = statistics::KeepOrMend(ssTreatment, accurate.treatment);
    r.msTreatment = r.ssTreatment / static_cast<float>(r.dfTreatment);
    r.ssSubjects = statistics::KeepOrMend(ssSubjects, accurate.subjects);
    r.ssTotal = statistics::KeepOrMend(ssTotal, accurate.total);
    r.ssError = statistics::KeepOrMend(ssTotal - ssSubjects - ssTreatment, accurate.error);
    if (r.ssError <= 0.0f || r.dfError == 0) return r;
    r.msError = r.ssError / static_cast<float>(r.dfError);
    r.f = r.msTreatment / r.msError;
    r.p = statistics::FTestP(r.dfTreatment, r.dfError, r.f);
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
    // Identical differences can leave a rounding residue below zero; with the single-precision mean the
    // difference also cancels on offset differences: the deviation by two passes where it strays.
    const double computed = variance > 0.0 ? std::sqrt(variance) : 0.0;
    const double accurate =
        n > 1 ? std::sqrt(statistics::CorrectedSumOfSquares(differences.first(static_cast<size_t>(n))) / (n - 1)) : 0.0;
    r.sdDifference = statistics::KeepOrMend(computed, accurate);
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
