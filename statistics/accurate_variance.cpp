#include "statistics/accurate_variance.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace qv::statistics {
namespace {

constexpr double kRelativeAccuracy = 1e-4;

template <typename Real>
double Mean(std::span<const Real> values) {
    double sum = 0.0;
    for (Real x : values) sum += static_cast<double>(x);
    const double n = static_cast<double>(values.size());
    if (std::isfinite(sum)) return sum / n;
    double mean = 0.0;  // values near the double range: the sum of x / n cannot overflow
    for (Real x : values) mean += static_cast<double>(x) / n;
    return mean;
}

template <typename Real>
double TwoPass(std::span<const Real> values) {
    if (values.size() < 2) return 0.0;
    if (std::all_of(values.begin(), values.end(), [&](Real x) { return x == values[0]; })) return 0.0;
    const double mean = Mean(values);
    double sum = 0.0;
    double deviations = 0.0;  // Σ(x − x̄), which rounding of the mean leaves slightly off 0
    for (Real x : values) {
        const double d = static_cast<double>(x) - mean;
        sum += d * d;
        deviations += d;
    }
    // A square beyond the double range makes the true sum so too: infinity.
    if (!std::isfinite(sum)) return sum;
    // The corrected two-pass form: taking (Σd)²/n off removes the error of the rounded mean.
    return sum - deviations * deviations / static_cast<double>(values.size());
}

}  // namespace

double CorrectedSumOfSquares(std::span<const float> values) { return TwoPass(values); }
double CorrectedSumOfSquares(std::span<const double> values) { return TwoPass(values); }

double WeightedCorrectedSumOfSquares(std::span<const double> means, std::span<const double> weights) {
    double total = 0.0, weighted = 0.0;
    for (size_t i = 0; i < means.size(); ++i) {
        total += weights[i];
        weighted += weights[i] * means[i];
    }
    if (!(total > 0.0)) return 0.0;
    const double grand = weighted / total;
    double sum = 0.0;
    for (size_t i = 0; i < means.size(); ++i) {
        const double d = means[i] - grand;
        sum += weights[i] * d * d;
    }
    return sum;
}

bool WithinAccuracy(double computed, double accurate) {
    if (!std::isfinite(computed)) return false;
    return std::fabs(computed - accurate) <= kRelativeAccuracy * std::fabs(accurate);
}

double KeepOrMend(double computed, double accurate) {
    if (accurate == 0.0) return 0.0;
    return WithinAccuracy(computed, accurate) ? computed : accurate;
}

float KeepOrMend(float computed, double accurate) {
    if (accurate == 0.0) return 0.0f;
    return WithinAccuracy(computed, accurate) ? computed : core::ToSingle(accurate);
}

}  // namespace qv::statistics
