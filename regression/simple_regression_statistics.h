// The figures of the simple regression that are worked outside the fit, in single precision.
#pragma once

#include <vector>

#include "regression/least_squares.h"

namespace qv::regression {

struct SummaryStatistics {
    float mean = 0;
    float correctedSumOfSquares = 0;
    float sd = 0;
};

// Of values[1..m], m = n rounded: the sum and the sum of squares rounded to single precision at
// every step, mean = S / n, SS = Q - S * S / n, variance = SS / (n - 1) (0 when n <= 1), sd its root.
// Cancellation in single precision can leave SS just below 0 for values that hardly vary; the
// standard deviation is then 0 rather than the root of a negative number.
SummaryStatistics SummaryStats(const std::vector<float>& values, float n);

struct SimpleRegressionFigures {
    float intercept = 0;  // a, the coefficient rounded to single precision
    float slope = 0;      // b
    float rho = 0;        // the root of R-square, negative when b < 0
    float rSquare = 0;    // rho * rho in single precision
    float t = 0;          // the root of F, never negative
};

SimpleRegressionFigures SimpleRegressionFiguresOf(const LeastSquaresResult& fit);

}  // namespace qv::regression
