#include "regression/simple_regression_statistics.h"

#include <cmath>

#include "core/numbers.h"

namespace qv::regression {

SummaryStatistics SummaryStats(const std::vector<float>& values, float n) {
    const long m = core::RoundToInteger(n);
    float s = 0;
    float q = 0;
    for (long i = 1; i <= m; ++i) {
        const float v = values[static_cast<size_t>(i)];
        s = s + v;
        q = q + v * v;
    }
    SummaryStatistics stats;
    stats.mean = s / n;
    stats.correctedSumOfSquares = q - s * s / n;
    const float variance = n > 1 ? stats.correctedSumOfSquares / (n - 1) : 0.0f;
    stats.sd = variance > 0 ? std::pow(variance, 0.5f) : 0.0f;
    return stats;
}

SimpleRegressionFigures SimpleRegressionFiguresOf(const LeastSquaresResult& fit) {
    SimpleRegressionFigures figures;
    figures.intercept = core::ToSingle(fit.coefficients[1]);
    figures.slope = core::ToSingle(fit.coefficients[2]);
    figures.rho = core::ToSingle(std::sqrt(fit.rSquare));
    if (figures.slope < 0) figures.rho = -figures.rho;
    figures.rSquare = figures.rho * figures.rho;
    figures.t = core::ToSingle(std::sqrt(fit.f));
    return figures;
}

}  // namespace qv::regression
