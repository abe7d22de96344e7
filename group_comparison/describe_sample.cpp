#include "group_comparison/describe_sample.h"

#include <cmath>
#include <utility>

#include "core/from_one.h"
#include "core/numbers.h"
#include "core/sorting.h"
#include "statistics/accurate_variance.h"

namespace qv::group_comparison {

namespace {

// Sorts values 1 to n of `sample` ascending; equal neighbours are exchanged too.
void SortAscending(std::span<float> sample, int n) {
    core::GapHalvingSort(
        n, [&](int a, int b) { return sample[a] >= sample[b]; }, [&](int a, int b) { std::swap(sample[a], sample[b]); });
}

}  // namespace

SampleDescription DescribeSample(std::span<float> sample) {
    const int n = sample.empty() ? 0 : static_cast<int>(sample.size()) - 1;
    SortAscending(sample, n);
    SampleDescription result;
    if (n == 0) return result;
    const std::span<const float> values = core::FromOne(sample, n);
    constexpr std::array<float, 5> probabilities = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t q = 0; q < probabilities.size(); ++q) {
        const float position = static_cast<float>(n + 1) * probabilities[q];
        const int i = static_cast<int>(std::floor(position));
        const float d = position - static_cast<float>(i);
        if (i == 0) {
            result.quantiles[q] = sample[1];
        } else if (i >= n) {
            result.quantiles[q] = sample[n];
        } else {
            result.quantiles[q] = (1.0f - d) * sample[i] + d * sample[i + 1];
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
