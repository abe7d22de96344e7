// The descriptive statistics of one sample: the gap-halving exchange sort, the five quantiles by the
// (N + 1)·q position rule, the mean and the variance.
#pragma once

#include <array>
#include <span>

namespace qv::group_comparison {

// Sorts ascending in place: the gap halves from N down to 1; at each gap every entry walks back by the gap while
// it is not above the one it is compared with (equal neighbours are exchanged too).
void SortAscending(std::span<float> values);

// The same walk over any entries, `notAbove(j, j + gap)` the comparison and `exchange(j, j + gap)` the move
// (indices from 0), for the sorts that move several arrays together.
template <typename NotAbove, typename Exchange>
void GapHalvingSort(int count, NotAbove notAbove, Exchange exchange) {
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = 0; i < count - gap; ++i) {
            for (int j = i; j >= 0 && notAbove(j, j + gap); j -= gap) exchange(j, j + gap);
        }
    }
}

struct SampleDescription {
    // For 0, 25, 50, 75 and 100 per cent: minimum, lower quartile, median, upper quartile, maximum.
    std::array<float, 5> quantiles{};
    float mean = 0.0f;
    double accurateMean = 0.0;  // the mean in double, before it is rounded to single
    double correctedSumOfSquares = 0.0;
    float variance = 0.0f;
};

// Sorts `values` (the N values of the sample) and describes them. Sum and sum of squares are carried in double;
// the mean and variance are single precision; the variance is 0 for fewer than two values. The corrected sum is
// mended where it strays more than 1 part in 10^4 from the sum by deviations.
SampleDescription DescribeSample(std::span<float> values);

}  // namespace qv::group_comparison
