// The least-squares core of both regressions: y = b1 + b2*x2 + ... + bp*xp fitted by the normal
// equations, the cross-product matrix inverted by Gauss-Jordan elimination on the diagonal in
// order (no row exchanges; a zero pivot is repaired by adding another row), all in double
// precision. The same fit is also worked from the deviations about the means (long double); the
// fit of the normal equations is kept when its coefficients, the diagonal of its inverse and its
// sums of squares all lie within 1 part in 10^4 of that one, otherwise (values with a large offset
// and a small spread, whose raw sums cancel) the centred fit is used. Degenerate fits are rejected
// by the rules below rather than printed; centred cross-products that are singular (collinear
// variables) reject a fit that the normal equations would accept.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "regression/case_matrix.h"

namespace qv::regression {

// Ten independent variables and the intercept: indices 1..11 (index 0 is not used).
constexpr int kMostFitColumns = 11;

// The residual mean square and R-square below which a fit is rejected: the single-precision
// 0.000001, compared in double (9.99999997E-07).
constexpr double kFitTolerance = static_cast<double>(0.000001f);

using FitMatrix = std::array<std::array<double, kMostFitColumns + 1>, kMostFitColumns + 1>;
using FitVector = std::array<double, kMostFitColumns + 1>;

// Why a fit was rejected, in the order the checks are made.
enum class FitRejection {
    None,
    ZeroPivotColumn,         // a pivot column that is zero in every row searched (no cases, a zero variable)
    NoRegressionColumn,      // dfR < 1
    NoErrorDegrees,          // dfE < 1: no more cases than columns
    ExactFit,                // MSE below the tolerance
    NoTotalVariation,        // SST = 0
    NothingExplained,        // R-square below the tolerance
};

struct LeastSquaresResult {
    FitMatrix xtx{};         // reduced to the identity by the elimination
    FitMatrix xtxInverse{};  // the inverse of the cross-product matrix
    FitVector xty{};
    FitVector coefficients{};  // 1 the intercept, j + 1 the j-th independent variable
    double yMean = 0;
    double sst = 0, ssr = 0, sse = 0;
    int16_t dfR = 0, dfE = 0;
    double msr = 0, mse = 0;
    double rSquare = 0;
    double f = 0;
    bool failed = false;
    FitRejection rejection = FitRejection::None;
};

// Fits cases 1..n of `cases` (columns 2..p the independent values; column 1 is set to 1 here)
// against y[1..n], and writes the fitted value of each case into fitted[1..n]. p is 2..11.
// On a rejection the results computed up to that point stay as they are.
LeastSquaresResult LeastSquaresFit(CaseMatrix& cases, const std::vector<double>& y, std::vector<double>& fitted,
                                   int16_t n, int16_t p);

}  // namespace qv::regression
