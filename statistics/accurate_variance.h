// The accurate spread of values as the program holds them, and the rule that decides between it and the
// figure of the program's own single-precision arithmetic.
//
// The analyses compute corrected sums of squares as Σx² − (Σx)²/n from single-precision sums. On values with
// a large offset and a small spread (years, measurements near 10^4 to 10^6) that difference cancels: it comes
// out below 0, 0 while the values vary, or with wrong leading digits; a sum can also overflow while every
// value is in range. So each such figure is also computed in double by two passes (deviations from the mean),
// and KeepOrMend keeps the program's figure wherever it is within 1 part in 10^4 of the accurate one, so
// ordinary data keep their printed digits.
#pragma once

#include <span>

namespace qv::statistics {

// Σ(x − x̄)² by two passes in double, x̄ = Σx / n; 0 for fewer than two values, exactly 0 when all values are
// equal. Values up to the double range: the mean is formed without overflow, so the result is infinite (never
// not a number) where the true value is beyond the double range.
double CorrectedSumOfSquares(std::span<const float> values);
double CorrectedSumOfSquares(std::span<const double> values);

// Σ w(m − m̄)² with m̄ = Σwm / Σw: the spread of group means m with weights w (the group sizes), two passes in
// double; the treatment sum of squares of an analysis of variance.
double WeightedCorrectedSumOfSquares(std::span<const double> means, std::span<const double> weights);

// The keep-or-mend rule: `computed` (the program's own arithmetic) when it lies within 1 part in 10^4 of
// `accurate`, else `accurate`; exactly 0 when `accurate` is 0 (all values equal). A computed figure below 0,
// 0 while the values vary, with cancelled digits, infinite or not a number is never within.
double KeepOrMend(double computed, double accurate);

// The same where the figure is held in single precision: the accurate value is rounded to single. An accurate
// value beyond the single range throws an Overflow run-time error, as storing it would.
float KeepOrMend(float computed, double accurate);

// True when `computed` is within 1 part in 10^4 of `accurate` (never for a non-finite computed figure).
bool WithinAccuracy(double computed, double accurate);

}  // namespace qv::statistics
