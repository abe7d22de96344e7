// Menu item E: the single-sample t-test from a numeric field of the database or from typed summary figures.
#pragma once

#include <cstdint>

#include "shell/services/session.h"

namespace qv::group_comparison {

struct SingleSampleResult {
    float t = 0;
    int16_t df = 0;
    float p = 1;
};

// t = (mean − μ0)·√N / s with √N as N to the power 0.5; p two-sided with N − 1 degrees of freedom (1 when N is
// 1, where the test is undefined). Needs s > 0 and N ≥ 1; a t beyond the single range throws an Overflow
// run-time error.
// `accurateMean` is the mean of the values as held, in double: where mean − μ0 cancels in the single-precision
// mean (offset values), t is kept within 1 part in 10^4 of the t of the accurate mean and is that one otherwise.
SingleSampleResult SingleSampleT(float mean, double standardDeviation, int16_t n, double hypothesizedMean,
                                 double accurateMean);

void RunSingleSampleTest(shell::Session& session);

}  // namespace qv::group_comparison
