#include "regression/simple_regression_statistics.h"

#include <cfloat>
#include <cmath>

#include "core/numbers.h"

namespace qv::regression {

namespace {

// The figure of the single sums when it is within 1 part in 10^4 of the accurate one, otherwise
// the accurate one, held single when it fits.
double KeepOrAccurate(float parts, double accurate) {
    if (std::isfinite(parts) && std::fabs(parts - accurate) <= 1e-4 * std::fabs(accurate)) return parts;
    return FitsSingle(accurate) ? core::ToSingle(accurate) : accurate;
}

}  // namespace

bool FitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX); }

SummaryStatistics SummaryStats(const std::vector<float>& values, float n) {
    const long m = core::RoundToInteger(n);
    float s = 0;
    float q = 0;
    double sum = 0;
    for (long i = 1; i <= m; ++i) {
        const float v = values[static_cast<size_t>(i)];
        s = s + v;
        q = q + v * v;
        sum += v;
    }
    const float partsMean = s / n;
    const float partsSS = q - s * s / n;
    const float partsVariance = n > 1 ? partsSS / (n - 1) : 0.0f;
    const float partsSD = partsVariance > 0 ? std::pow(partsVariance, 0.5f) : 0.0f;

    // Two passes in double over the values as held.
    const double mean = m > 0 ? sum / m : 0;
    double ss = 0;
    for (long i = 1; i <= m; ++i) {
        const double d = values[static_cast<size_t>(i)] - mean;
        ss += d * d;
    }
    const double sd = m > 1 ? std::sqrt(ss / (m - 1)) : 0;

    SummaryStatistics stats;
    stats.mean = m > 0 ? KeepOrAccurate(partsMean, mean) : partsMean;
    stats.correctedSumOfSquares = KeepOrAccurate(partsSS, ss);
    stats.sd = KeepOrAccurate(partsSD, sd);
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
