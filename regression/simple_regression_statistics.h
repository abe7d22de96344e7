// The figures of the simple regression that are worked outside the fit, in single precision.
#pragma once

#include <span>

#include "regression/least_squares.h"

namespace qv::regression {

// Each figure is a single-precision value held in a double, except where the accurate value is
// beyond the single range (a sum of squares of values near 1E37): that one stays double.
struct SummaryStatistics {
    double mean = 0;
    double correctedSumOfSquares = 0;
    double sd = 0;
};

// Of the n values (case 1 first, at 0): the sum and the sum of squares rounded to single precision
// at every step, mean = S / n, SS = Q - S * S / n, variance = SS / (n - 1) (0 when n <= 1), sd its
// root. The same figures are worked in double by two passes (deviations from the mean); a figure of the
// single sums is kept when it lies within 1 part in 10^4 of the accurate one, otherwise (sums that
// cancelled or overflowed) the accurate one is used, rounded to single precision. Values that are
// all equal give a corrected sum and an s.d. of exactly 0.
SummaryStatistics SummaryStats(std::span<const float> values);

struct SimpleRegressionFigures {
    float intercept = 0;  // a, the coefficient rounded to single precision
    float slope = 0;      // b
    // False when a or b is beyond the single range: they cannot be held for the plot and the
    // predictions, and are shown from the fit's double values.
    bool equationInRange = true;
    float rho = 0;        // the root of R-square, negative when b < 0
    float rSquare = 0;    // rho * rho in single precision
    // The root of F, never negative: single precision, or the double root when it is beyond the
    // single range.
    double t = 0;
};

SimpleRegressionFigures SimpleRegressionFiguresOf(const LeastSquaresResult& fit);

// Whether a double is within the single range, so that ToSingle holds it.
bool FitsSingle(double v);

// A statistic (F, or t squared) as the p-value routine takes it: rounded to single precision, and the
// largest single-precision value where it is beyond that range. The upper tail there is already
// below every printed digit, and the tail falls as the statistic grows.
float StatisticForP(double f);

}  // namespace qv::regression
