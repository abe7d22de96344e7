// Pearson's and Spearman's coefficients, the rank passes and their gaps. Reference values are
// worked by hand from the definitions (sums of products about the means; Spearman as Pearson's
// coefficient of the mid-ranks), written beside each case.
#include <gtest/gtest.h>

#include <vector>

#include "regression/correlation_coefficients.h"

namespace qv::regression {
namespace {

CaseMatrix Pairs(const std::vector<double>& x, const std::vector<double>& y) {
    CaseMatrix cases(2500, 2);
    for (size_t i = 0; i < x.size(); ++i) {
        cases(static_cast<int>(i + 1), 1) = x[i];
        cases(static_cast<int>(i + 1), 2) = y[i];
    }
    return cases;
}

TEST(RankColumn, TiesGetTheMeanOfTheirPositions) {
    const struct {
        std::vector<double> values;
        std::vector<double> ranks;  // in the order of the values
    } cases[] = {
        {{5, 3, 3, 8}, {3, 1.5, 1.5, 4}},
        {{7, 9, 9}, {1, 2.5, 2.5}},
        {{2, 2}, {1.5, 1.5}},
        {{4, 1}, {2, 1}},
        {{6, 6, 6, 1, 9}, {3, 3, 3, 1, 5}},
    };
    for (const auto& c : cases) {
        // The case number goes with each value in column 2, so the ranks can be put back in order.
        std::vector<double> order;
        for (size_t i = 0; i < c.values.size(); ++i) order.push_back(static_cast<double>(i + 1));
        CaseMatrix matrix = Pairs(c.values, order);
        const int m = static_cast<int>(c.values.size());
        SortPairs(matrix, m);
        for (int i = 2; i <= m; ++i) ASSERT_LE(matrix(i - 1, 1), matrix(i, 1));
        RankColumn(matrix, m, static_cast<float>(m));
        std::vector<double> ranks(c.values.size());
        for (int i = 1; i <= m; ++i) ranks[static_cast<size_t>(matrix(i, 2)) - 1] = matrix(i, 1);
        EXPECT_EQ(ranks, c.ranks);
    }
}

TEST(SpearmanRho, AgreesWithPearsonOfTheMidRanks) {
    const struct {
        const char* what;
        std::vector<double> x, y;
        float rho;
    } cases[] = {
        // Ranks 1, 2.5, 2.5, 4 against 1..4: 4.5 / sqrt(4.5 * 5) = 0.9486833.
        {"ties in x", {1, 2, 2, 3}, {1, 2, 3, 4}, 0.9486833f},
        // y ranks 1, 2.5, 4.5, 2.5, 4.5 against 1..5: 7 / sqrt(10 * 9) = 0.7378648.
        {"ties in y", {1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}, 0.7378648f},
        {"monotone, not linear", {1, 2, 3, 4, 5}, {1, 8, 27, 64, 125}, 1.0f},
        {"monotone falling", {3, 1, 2, 5, 4}, {0.1, 9, 4, -6, -2}, -1.0f},
    };
    for (const auto& c : cases) {
        CaseMatrix matrix = Pairs(c.x, c.y);
        const SpearmanResult result = SpearmanRho(matrix, static_cast<int>(c.x.size()));
        EXPECT_EQ(result.gap, SpearmanGap::None) << c.what;
        EXPECT_NEAR(result.rho, c.rho, 2e-7) << c.what;
    }
}

TEST(SpearmanRho, AConstantVariableHasNoCoefficient) {
    // A constant variable has no coefficient (this used to print 0). With 400 equal values the
    // single-precision sums of the ranks (200.5 each) are not exact, so the factor that should be
    // 0 may come out on either side of it; the values themselves tell.
    std::vector<double> constant(400, 3.0), varying;
    for (int i = 0; i < 400; ++i) varying.push_back(i * 0.37);
    CaseMatrix first = Pairs(constant, varying);
    EXPECT_EQ(SpearmanRho(first, 400).gap, SpearmanGap::FirstConstant);
    CaseMatrix second = Pairs(varying, constant);
    EXPECT_EQ(SpearmanRho(second, 400).gap, SpearmanGap::SecondConstant);
    CaseMatrix few = Pairs({1, 2, 3, 4}, {7, 7, 7, 7});
    EXPECT_EQ(SpearmanRho(few, 4).gap, SpearmanGap::SecondConstant);
    CaseMatrix one = Pairs({2}, {5});
    EXPECT_EQ(SpearmanRho(one, 1).gap, SpearmanGap::TooFewCases);
}

TEST(PearsonPair, CoefficientAndTTest) {
    // x = 1..5, y = 2, 4, 5, 4, 5: Sxx' = 10, Syy' = 6, Sxy' = 6 about the means; r = 6 / sqrt(60)
    // = 0.7745967, r^2 = 0.6, se = sqrt(0.4 / 3), t = sqrt(4.5) = 2.1213203.
    const CaseMatrix cases = Pairs({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5});
    const PearsonResult result = PearsonPair(cases, 5);
    EXPECT_EQ(result.gap, PearsonGap::None);
    EXPECT_NEAR(result.r, 0.77459666924148, 1e-13);
    EXPECT_NEAR(result.rSquare, 0.6, 1e-13);
    EXPECT_FLOAT_EQ(result.t, 2.1213203f);
}

TEST(PearsonPair, GapsWhereRorTCannotBeFormed) {
    const struct {
        const char* what;
        std::vector<double> x, y;
        PearsonGap gap;
        double r;
    } cases[] = {
        {"no case", {}, {}, PearsonGap::NoCases, 0},
        {"x constant", {4, 4, 4}, {1, 2, 3}, PearsonGap::FirstConstant, 0},
        {"y constant", {1, 2, 3}, {0, 0, 0}, PearsonGap::SecondConstant, 0},
        {"one case", {1}, {2}, PearsonGap::FirstConstant, 0},
        {"two cases", {1, 2}, {5, 3}, PearsonGap::TwoCases, -1},
        {"perfect", {1, 2, 3, 4}, {3, 5, 7, 9}, PearsonGap::PerfectCorrelation, 1},
    };
    for (const auto& c : cases) {
        const PearsonResult result = PearsonPair(Pairs(c.x, c.y), static_cast<int>(c.x.size()));
        EXPECT_EQ(result.gap, c.gap) << c.what;
        EXPECT_NEAR(result.r, c.r, 1e-15) << c.what;
    }
}

TEST(PearsonPair, SumsAreOfSinglePrecisionValues) {
    // The values are rounded to single precision first: 0.1 becomes 0.100000001490116..., so x and
    // its single-precision image correlate exactly.
    const CaseMatrix cases = Pairs({0.1, 0.2, 0.7}, {static_cast<float>(0.1), static_cast<float>(0.2), static_cast<float>(0.7)});
    EXPECT_EQ(PearsonPair(cases, 3).gap, PearsonGap::PerfectCorrelation);
}

TEST(PearsonPair, OffsetValuesKeepTheirDigits) {
    // 100 cases, x = 1000000 + 0.0625 k with k = 37 i mod 11, y = 2 + 0.3 k + 0.4 (7 i mod 5):
    // the sums n Sxx - Sx^2 cancel (they give r = 0.8625); the reference is worked exactly in
    // rationals from the values as held: r = 0.85003848, t = r / sqrt((1 - r^2) / 98) = 15.97612.
    std::vector<double> x, y;
    for (int i = 1; i <= 100; ++i) {
        const int k = 37 * i % 11;
        x.push_back(1000000 + 0.0625 * k);
        y.push_back(static_cast<float>(2 + 0.3 * k + 0.4 * (7 * i % 5)));
    }
    const PearsonResult result = PearsonPair(Pairs(x, y), 100);
    EXPECT_EQ(result.gap, PearsonGap::None);
    EXPECT_NEAR(result.r, 0.8500384765390133, 1e-9);
    EXPECT_NEAR(result.t, 15.97612f, 1e-4);
}

}  // namespace
}  // namespace qv::regression
