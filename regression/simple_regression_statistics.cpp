#include "regression/simple_regression_statistics.h"

#include <cfloat>
#include <cmath>
#include <span>

#include "core/numbers.h"
#include "statistics/accurate_variance.h"

namespace qv::regression {

namespace {

// The keep-or-mend rule for a figure held single. An accurate figure beyond the single range (the
// sum of squares of values near 1E37) cannot be held: it is shown as the double it is.
double KeepOrAccurate(float computed, double accurate) {
    if (FitsSingle(accurate)) return statistics::KeepOrMend(computed, accurate);
    return accurate;
}

}  // namespace

bool FitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX); }

float StatisticForP(double f) { return f > static_cast<double>(FLT_MAX) ? FLT_MAX : core::ToSingle(f); }

SummaryStatistics SummaryStats(std::span<const float> values) {
    const int m = static_cast<int>(values.size());
    const float n = static_cast<float>(m);  // the single-precision sums are divided by n in single
    float s = 0;
    float q = 0;
    double sum = 0;
    for (const float v : values) {
        s = s + v;
        q = q + v * v;
        sum += v;
    }
    const float singleMean = s / n;
    const float singleSS = q - s * s / n;
    const float singleVariance = n > 1 ? singleSS / (n - 1) : 0.0f;
    const float singleSD = singleVariance > 0 ? std::pow(singleVariance, 0.5f) : 0.0f;

    // The same figures of the values as held, in double: the corrected sum by two passes.
    const double mean = m > 0 ? sum / static_cast<double>(m) : 0;
    const double ss = statistics::CorrectedSumOfSquares(values);
    const double sd = m > 1 ? std::sqrt(ss / static_cast<double>(m - 1)) : 0;

    SummaryStatistics stats;
    stats.mean = m > 0 ? KeepOrAccurate(singleMean, mean) : singleMean;
    stats.correctedSumOfSquares = KeepOrAccurate(singleSS, ss);
    stats.sd = KeepOrAccurate(singleSD, sd);
    return stats;
}

SimpleRegressionFigures SimpleRegressionFiguresOf(const LeastSquaresResult& fit) {
    SimpleRegressionFigures figures;
    figures.equationInRange = FitsSingle(fit.coefficients[1]) && FitsSingle(fit.coefficients[2]);
    if (figures.equationInRange) {
        figures.intercept = core::ToSingle(fit.coefficients[1]);
        figures.slope = core::ToSingle(fit.coefficients[2]);
    }
    figures.rho = core::ToSingle(std::sqrt(fit.rSquare));
    const bool negative = figures.equationInRange ? figures.slope < 0 : fit.coefficients[2] < 0;
    if (negative) figures.rho = -figures.rho;
    figures.rSquare = figures.rho * figures.rho;
    const double t = std::sqrt(fit.f);
    figures.t = FitsSingle(t) ? core::ToSingle(t) : t;
    return figures;
}

}  // namespace qv::regression
