#include "group_comparison/describe_sample.h"

#include <cmath>
#include <utility>

#include "core/numbers.h"
#include "statistics/accurate_variance.h"

namespace qv::group_comparison {

void SortAscending(std::span<float> values) {
    GapHalvingSort(
        static_cast<int>(values.size()), [&](int a, int b) { return values[a] >= values[b]; },
        [&](int a, int b) { std::swap(values[a], values[b]); });
}

SampleDescription DescribeSample(std::span<float> values) {
    SortAscending(values);
    SampleDescription result;
    const int n = static_cast<int>(values.size());
    if (n == 0) return result;
    // Positions count from 1 as the rule is written: value(i) is values[i - 1].
    constexpr std::array<float, 5> probabilities = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t q = 0; q < probabilities.size(); ++q) {
        const float position = static_cast<float>(n + 1) * probabilities[q];
        const int i = static_cast<int>(std::floor(position));
        const float d = position - static_cast<float>(i);
        if (i == 0) {
            result.quantiles[q] = values[0];
        } else if (i >= n) {
            result.quantiles[q] = values[n - 1];
        } else {
            result.quantiles[q] = (1.0f - d) * values[i - 1] + d * values[i];
        }
    }
    double sum = 0.0;
    double sumOfSquares = 0.0;
    for (float v : values) {
        sum += v;
        sumOfSquares += static_cast<double>(v) * v;
    }
    result.mean = static_cast<float>(sum / n);
    result.accurateMean = sum / n;
    // Σx² − sum·mean with the single-precision mean cancels on offset values (it can fall below 0): kept within
    // 1 part in 10^4 of the sum by deviations, that one otherwise. A variance beyond the single range throws an
    // Overflow run-time error.
    result.correctedSumOfSquares =
        statistics::KeepOrMend(sumOfSquares - sum * result.mean, statistics::CorrectedSumOfSquares(values));
    result.variance = n > 1 ? core::ToSingle(result.correctedSumOfSquares / (n - 1)) : 0.0f;
    return result;
}

}  // namespace qv::group_comparison
