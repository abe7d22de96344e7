// LeastSquaresFit against the NIST StRD linear regression sets. Each case states the log
// relative error (LRE, the number of agreeing significant digits, -log10 of the relative error)
// of the coefficients that the fit's algorithm (normal equations, Gauss-Jordan on the diagonal in
// order without row exchanges, double precision) reaches on that set, and asserts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "regression/least_squares.h"
#include "tests/regression/nist_reader.h"

namespace qv::regression {
namespace {

using testing::LogRelativeError;
using testing::NistRegressionSet;
using testing::ReadNistRegressionSet;

struct PreparedFit {
    CaseMatrix cases{400, kMostFitColumns};
    std::vector<double> y = std::vector<double>(401);
    std::vector<double> fitted = std::vector<double>(401);
    int16_t n = 0;
    int16_t p = 0;
};

// The set's predictors as columns 2..p: the given x columns, or, for a polynomial model in one x,
// x, x^2, ... up to the degree that the certified coefficients name.
PreparedFit Prepare(const NistRegressionSet& set) {
    PreparedFit fit;
    fit.n = static_cast<int16_t>(set.rows.size());
    fit.p = static_cast<int16_t>(set.certifiedCoefficients.size());
    const bool polynomial = set.rows.front().size() == 2 && fit.p > 2;
    for (int i = 1; i <= fit.n; ++i) {
        const std::vector<double>& row = set.rows[static_cast<size_t>(i - 1)];
        fit.y[static_cast<size_t>(i)] = row[0];
        for (int j = 2; j <= fit.p; ++j) {
            fit.cases(i, j) = polynomial ? std::pow(row[1], j - 1) : row[static_cast<size_t>(j - 1)];
        }
    }
    return fit;
}

double SmallestCoefficientLre(const LeastSquaresResult& result, const NistRegressionSet& set) {
    double smallest = 15;
    for (size_t b = 0; b < set.certifiedCoefficients.size(); ++b) {
        smallest = std::min(smallest, LogRelativeError(result.coefficients[b + 1], set.certifiedCoefficients[b]));
    }
    return smallest;
}

// What the algorithm reaches on each set. The sets whose certified residual mean square lies
// below the tolerance (Pontius: 4.2E-08) or is 0 (Wampler1, Wampler2: exact polynomials) are
// rejected as exact fits; their coefficients are formed before the rejection all the same.
// Filip (a degree-10 polynomial) is beyond elimination without row exchanges in double
// precision: no digit is right and the residual sum of squares comes out negative.
struct NistCase {
    const char* name;
    double coefficientLre;  // at least this many digits in every coefficient
    FitRejection rejection;
    double rSquareLre;      // for an accepted fit
    double residualSdLre;   // the root of MSE, for an accepted fit (SSE = SST - SSR loses digits)
};

class LeastSquaresNist : public ::testing::TestWithParam<NistCase> {};

TEST_P(LeastSquaresNist, ReachesTheStatedDigitsOrIsRejected) {
    const NistCase& c = GetParam();
    const NistRegressionSet set = ReadNistRegressionSet(c.name);
    PreparedFit fit = Prepare(set);
    const LeastSquaresResult result = LeastSquaresFit(fit.cases, fit.y, fit.fitted, fit.n, fit.p);

    EXPECT_EQ(result.rejection, c.rejection);
    EXPECT_EQ(result.failed, c.rejection != FitRejection::None);
    if (c.coefficientLre > 0) {
        EXPECT_GE(SmallestCoefficientLre(result, set), c.coefficientLre);
    } else {
        EXPECT_LT(SmallestCoefficientLre(result, set), 1.0);
    }
    if (!result.failed) {
        EXPECT_GE(LogRelativeError(result.rSquare, set.certifiedRSquare), c.rSquareLre);
        EXPECT_GE(LogRelativeError(std::sqrt(result.mse), set.certifiedResidualSd), c.residualSdLre);
        EXPECT_EQ(result.dfR, fit.p - 1);
        EXPECT_EQ(result.dfE, fit.n - fit.p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StRD, LeastSquaresNist,
    ::testing::Values(NistCase{"Norris", 12.0, FitRejection::None, 14.0, 10.2},
                      NistCase{"Pontius", 11.9, FitRejection::ExactFit, 0, 0},
                      NistCase{"Longley", 8.5, FitRejection::None, 5.5, 3.5},
                      NistCase{"Filip", 0, FitRejection::ExactFit, 0, 0},
                      NistCase{"Wampler1", 6.9, FitRejection::ExactFit, 0, 0},
                      NistCase{"Wampler2", 9.3, FitRejection::ExactFit, 0, 0},
                      NistCase{"Wampler3", 6.9, FitRejection::None, 10.0, 5.0},
                      NistCase{"Wampler4", 6.9, FitRejection::None, 10.0, 9.0},
                      NistCase{"Wampler5", 6.9, FitRejection::None, 10.0, 13.0}),
    [](const ::testing::TestParamInfo<NistCase>& nist) { return std::string(nist.param.name); });

}  // namespace
}  // namespace qv::regression
