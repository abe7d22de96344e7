// LeastSquaresFit on small cases: the rejections, the zero-pivot repair, and a well-conditioned
// fit against an independent solver.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "regression/least_squares.h"

namespace qv::regression {
namespace {

struct Fit {
    CaseMatrix cases{400, kMostFitColumns};
    std::vector<double> y = std::vector<double>(401);
    std::vector<double> fitted = std::vector<double>(401);

    // Rows of y, x2, x3, ...
    LeastSquaresResult run(const std::vector<std::vector<double>>& rows) {
        const int16_t n = static_cast<int16_t>(rows.size());
        const int16_t p = rows.empty() ? 2 : static_cast<int16_t>(rows.front().size());
        for (int i = 1; i <= n; ++i) {
            y[static_cast<size_t>(i)] = rows[static_cast<size_t>(i - 1)][0];
            for (int j = 2; j <= p; ++j) cases(i, j) = rows[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)];
        }
        return LeastSquaresFit(cases, y, fitted, n, p);
    }
};

TEST(LeastSquaresFit, RejectsDegenerateFits) {
    const struct {
        const char* what;
        std::vector<std::vector<double>> rows;
        FitRejection rejection;
    } cases[] = {
        {"y = 2 + 3x exactly", {{5, 1}, {8, 2}, {11, 3}, {14, 4}, {17, 5}}, FitRejection::ExactFit},
        {"two cases, p = 2", {{1, 1}, {3, 2}}, FitRejection::NoErrorDegrees},
        {"y constant", {{4, 1}, {4, 2}, {4, 3}, {4, 5}}, FitRejection::ExactFit},
        {"no cases", {}, FitRejection::ZeroPivotColumn},
        {"x zero in every case", {{1, 0}, {2, 0}, {4, 0}}, FitRejection::ZeroPivotColumn},
        {"one case", {{1, 2}}, FitRejection::NoErrorDegrees},
    };
    for (const auto& c : cases) {
        Fit fit;
        const LeastSquaresResult result = fit.run(c.rows);
        EXPECT_TRUE(result.failed) << c.what;
        EXPECT_EQ(result.rejection, c.rejection) << c.what;
    }
}

TEST(LeastSquaresFit, ThreeCasesThatAreNotCollinearFit) {
    // (x, y) = (1, 1), (2, 3), (3, 2): by hand, b = 0.5, a = 1; fitted 1.5, 2, 2.5;
    // SST = 2, SSE = 0.25 + 1 + 0.25 = 1.5, SSR = 0.5, dfE = 1.
    Fit fit;
    const LeastSquaresResult result = fit.run({{1, 1}, {3, 2}, {2, 3}});
    ASSERT_FALSE(result.failed);
    EXPECT_NEAR(result.coefficients[1], 1.0, 1e-14);
    EXPECT_NEAR(result.coefficients[2], 0.5, 1e-14);
    EXPECT_NEAR(fit.fitted[3], 2.5, 1e-14);
    EXPECT_NEAR(result.sst, 2.0, 1e-13);
    EXPECT_NEAR(result.ssr, 0.5, 1e-13);
    EXPECT_NEAR(result.sse, 1.5, 1e-13);
    EXPECT_EQ(result.dfR, 1);
    EXPECT_EQ(result.dfE, 1);
    EXPECT_NEAR(result.mse, 1.5, 1e-13);
    EXPECT_NEAR(result.rSquare, 0.25, 1e-13);
    EXPECT_NEAR(result.f, 0.5 / 1.5, 1e-13);
    EXPECT_EQ(fit.cases(2, 1), 1.0);  // the intercept column is filled by the fit
}

TEST(LeastSquaresFit, ZeroPivotIsRepairedByAddingAnotherRow) {
    // x = 1 in every case: after the first column, the pivot of the second is exactly 0 and row 1
    // is added. Worked by hand through the elimination: b1 = 0 and b2 = the mean of y; SSR = 0,
    // so R-square is 0 and the fit is rejected as explaining nothing.
    Fit fit;
    const LeastSquaresResult result = fit.run({{2, 1}, {4, 1}, {9, 1}, {5, 1}});
    EXPECT_EQ(result.rejection, FitRejection::NothingExplained);
    EXPECT_DOUBLE_EQ(result.coefficients[1], 0.0);
    EXPECT_DOUBLE_EQ(result.coefficients[2], 5.0);
    EXPECT_DOUBLE_EQ(result.xtx[2][2], 1.0);
}

TEST(LeastSquaresFit, OffsetValuesGetTheFitOfTheirDeviations) {
    // y = 716824 + (i mod 7) / 1000 + 3 i / 10000 on 50 cases, against x = i and against
    // x = 1000000 + i / 100: the raw sums of squares cancel (they give SST = -0.023). Reference:
    // the deviations about the means of the values as held, in exact rationals (Python fractions).
    const struct {
        const char* what;
        bool offsetX;
        double a, b, ssr, sse;
    } cases[] = {
        {"x = i", false, 716824.00295999995, 0.00029999999990765034, 0.00093712499942304563, 0.00019991999871648853},
        {"x near 10^6", true, 686824.00296817056, 0.029999999991829406, 0.00093712499942248683, 0.00019991999871704733},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<double>> rows;
        for (int i = 1; i <= 50; ++i) {
            rows.push_back({716824 + (i % 7) / 1000.0 + 3 * i / 10000.0, c.offsetX ? 1000000 + i / 100.0 : i});
        }
        Fit fit;
        const LeastSquaresResult result = fit.run(rows);
        ASSERT_FALSE(result.failed) << c.what;
        EXPECT_NEAR(result.coefficients[1], c.a, 1e-9 * c.a) << c.what;
        EXPECT_NEAR(result.coefficients[2], c.b, 1e-7 * c.b) << c.what;
        EXPECT_NEAR(result.sst, 0.0011370449981395342, 1e-7 * 0.00114) << c.what;
        EXPECT_NEAR(result.ssr, c.ssr, 1e-7 * c.ssr) << c.what;
        EXPECT_NEAR(result.sse, c.sse, 1e-7 * c.sse) << c.what;
        EXPECT_NEAR(result.rSquare, 0.824175825016, 1e-7) << c.what;
        EXPECT_NEAR(fit.fitted[50], c.a + c.b * rows[49][1], 1e-9) << c.what;
    }
}

TEST(LeastSquaresFit, AgreesWithAnExactSolverOnThreeVariables) {
    // Reference: the normal equations solved in exact rational arithmetic (Python fractions) on
    // these decimal data: b = 0.36760452274520256, 1.1014374616530915, 1.3013410465421937,
    // 0.036786747304758297; SSR = 272.86047287229377, SSE = 0.71452712770619531,
    // R-square = 0.99738818558820719.
    Fit fit;
    const LeastSquaresResult result = fit.run({{4.1, 1, 2, 5}, {3.9, 2, 1, 3}, {9.2, 3, 4, 4}, {8.8, 4, 3, 1},
                                               {14.1, 5, 6, 2}, {13.7, 6, 5, 6}, {17.9, 7, 8, 2}, {21.3, 8, 9, 3}});
    ASSERT_FALSE(result.failed);
    const double expected[] = {0.36760452274520256, 1.1014374616530915, 1.3013410465421937, 0.036786747304758297};
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(result.coefficients[static_cast<size_t>(j + 1)], expected[j], 1e-10 * std::fabs(expected[j])) << j;
    }
    EXPECT_NEAR(result.ssr, 272.86047287229377, 1e-10 * 272.86);
    EXPECT_NEAR(result.sse, 0.71452712770619531, 1e-10 * 0.7145 * 1e3);
    EXPECT_NEAR(result.rSquare, 0.99738818558820719, 1e-10);
    EXPECT_EQ(result.dfR, 3);
    EXPECT_EQ(result.dfE, 4);
}

TEST(LeastSquaresFit, TakesTenIndependentVariables) {
    // p = 11 uses index 11 throughout. y = 1 + sum of j * x_j + a small disturbance per case;
    // with 15 well-spread cases every coefficient comes back within the disturbance.
    Fit fit;
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= 15; ++i) {
        std::vector<double> row(11);
        double y = 1;
        for (int j = 1; j <= 10; ++j) {
            row[static_cast<size_t>(j)] = std::fmod(i * (j + 2) * 7.0 + j * j, 13.0) + (i == j ? 5 : 0);
            y += j * row[static_cast<size_t>(j)];
        }
        row[0] = y + ((i % 3) - 1) * 0.5;
        rows.push_back(row);
    }
    const LeastSquaresResult result = fit.run(rows);
    ASSERT_FALSE(result.failed);
    EXPECT_EQ(result.dfR, 10);
    EXPECT_EQ(result.dfE, 4);
    for (int j = 1; j <= 10; ++j) EXPECT_NEAR(result.coefficients[static_cast<size_t>(j + 1)], j, 0.5) << j;
}

}  // namespace
}  // namespace qv::regression
