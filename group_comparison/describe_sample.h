// The descriptive statistics of one sample: the gap-halving exchange sort, the five quantiles by the
// (N + 1)·q position rule, the mean and the variance.
#pragma once

#include <array>
#include <span>

namespace qv::group_comparison {

struct SampleDescription {
    // For 0, 25, 50, 75 and 100 per cent: minimum, lower quartile, median, upper quartile, maximum.
    std::array<float, 5> quantiles{};
    float mean = 0.0f;
    double accurateMean = 0.0;  // the mean in double, before it is rounded to single
    double correctedSumOfSquares = 0.0;
    float variance = 0.0f;
};

// Sorts the sample array (the N values of the sample at `sample[1]` to `sample[N]`; element 0 exists and is not
// used: the sort and the quantiles work on positions from 1) ascending with SortAscending, the gap-halving sort,
// and describes them. Sum and sum of squares are carried in double; the mean and variance are single precision;
// the variance is 0 for fewer than two values. The corrected sum is mended where it strays more than 1 part in
// 10^4 from the sum by deviations.
SampleDescription DescribeSample(std::span<float> sample);

}  // namespace qv::group_comparison
