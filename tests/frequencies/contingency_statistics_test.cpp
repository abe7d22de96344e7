// The tests of a table against values computed independently:
// - chi-square and Yates as exact fractions, Pearson's sum and N (|ad - bc| - N/2)^2 / (r1 r2 c1 c2),
//   in Python's fractions module;
// - Fisher's one tail as the exact hypergeometric sum, math.comb(r1, x) * math.comb(r2, c1 - x) /
//   math.comb(n, c1) over the observed x and every x further in the direction of the association;
//   (3, 1 / 1, 3) is the tea-tasting table, 17/70;
// - p-values (to the printed digits) as the upper tail of F(df, 499) at chi-square / df, by the regularized incomplete beta
//   function I_{499 / (499 + df f)}(499/2, df/2) of mpmath 1.3.
#include <gtest/gtest.h>

#include "frequencies/contingency_statistics.h"
#include "frequencies/count_table.h"
#include "platform/run_time_error.h"

namespace qv::testing {
namespace {

using frequencies::CountTable;

CountTable Table(const std::vector<std::vector<int64_t>>& rows) {
    CountTable table;
    table.rowCount = static_cast<int>(rows.size());
    table.columnCount = static_cast<int>(rows[0].size());
    for (int r = 1; r <= table.rowCount; ++r) {
        for (int c = 1; c <= table.columnCount; ++c) table.at(r, c) = rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
    }
    table.recomputeTotals();
    return table;
}

struct PearsonCase {
    std::vector<std::vector<int64_t>> rows;
    double chiSquare;
    int df;
    double p;
    bool smallExpected;
};

TEST(PearsonChiSquare, AgainstExactSums) {
    const std::vector<PearsonCase> cases = {
        {{{10, 0}, {0, 10}}, 20.0, 1, 9.59691e-06, false},
        {{{3, 1}, {1, 3}}, 2.0, 1, 0.158, true},  // expected counts 2
        {{{81, 14}, {70, 28}}, 1633552.0 / 301245.0, 1, 0.0202755, false},
        {{{10, 20, 30}, {20, 20, 20}, {30, 20, 10}}, 20.0, 4, 0.000585782, false},
        {{{5, 8, 12, 3}, {9, 4, 6, 10}}, 1216323.0 / 147784.0, 3, 0.0425984, false},
    };
    for (const PearsonCase& c : cases) {
        const frequencies::PearsonResult result = frequencies::PearsonChiSquare(Table(c.rows));
        EXPECT_NEAR(result.chiSquare, c.chiSquare, 2e-5 * c.chiSquare) << c.chiSquare;
        EXPECT_EQ(result.degreesOfFreedom, c.df);
        EXPECT_FALSE(result.p.error);
        EXPECT_NEAR(result.p.p, c.p, 1e-4) << c.chiSquare;
        EXPECT_EQ(result.smallExpected, c.smallExpected) << c.chiSquare;
    }
}

TEST(PearsonChiSquare, NegativeTypedCountsGiveAnErrorPValueAndCancellingTotalsDivideByZero) {
    // Row totals 3 and 1, column totals -1 and 5: the expected count of cell (1, 1) is negative.
    const frequencies::PearsonResult negative = frequencies::PearsonChiSquare(Table({{-2, 5}, {1, 0}}));
    EXPECT_TRUE(negative.p.error);
    EXPECT_EQ(negative.p.p, -1.0f);
    // Totals 1 and -1 in both directions: N = 0.
    try {
        frequencies::PearsonChiSquare(Table({{2, -1}, {-3, 2}}));
        FAIL() << "no error";
    } catch (const platform::RunTimeError& error) {
        EXPECT_EQ(error.code(), platform::ErrorCode::DivisionByZero);
    }
}

TEST(YatesChiSquare, AgainstExactFractions) {
    const struct {
        std::vector<std::vector<int64_t>> rows;
        double yates;
        double p;
    } cases[] = {
        {{{10, 0}, {0, 10}}, 16.2, 6.58445e-05},
        {{{81, 14}, {70, 28}}, 4.64055, 0.0317031},
        {{{12, 5}, {9, 14}}, 2.72010, 0.0997212},
    };
    for (const auto& c : cases) {
        const frequencies::YatesResult result = frequencies::YatesChiSquare(Table(c.rows));
        EXPECT_NEAR(result.chiSquare, c.yates, 1e-4) << c.yates;
        EXPECT_NEAR(result.p.p, c.p, 1e-4) << c.yates;
    }
}

TEST(FisherOneTail, AgainstTheExactHypergeometricSums) {
    const struct {
        int64_t a, b, c, d;
        double p;
    } cases[] = {
        {3, 1, 1, 3, 17.0 / 70.0},
        {10, 0, 0, 10, 1.0 / 184756.0},        // the observed table is the most extreme
        {2, 7, 8, 2, 1711.0 / 92378.0},        // association the other way
        {12, 5, 9, 14, 48683.0 / 997890.0},
        {1, 9, 11, 3, 41.0 / 29716.0},
        {81, 14, 70, 28, 0.015152067023848626},
        {150, 0, 0, 150, 0.0},                 // N = 300: a term far below the printed digits
    };
    for (const auto& c : cases) {
        const float p = frequencies::FisherOneTail(c.a, c.b, c.c, c.d);
        EXPECT_NEAR(p, c.p, 1e-5 + 1e-4 * c.p) << c.a << "," << c.b << "," << c.c << "," << c.d;
        // Mirrored and transposed tables have the same tail.
        EXPECT_NEAR(frequencies::FisherOneTail(c.d, c.c, c.b, c.a), p, 1e-5 + 1e-4 * c.p);
        EXPECT_NEAR(frequencies::FisherOneTail(c.a, c.c, c.b, c.d), p, 1e-5 + 1e-4 * c.p);
    }
}

TEST(GoodnessOfFit, TheExamplesOfTheSum) {
    const float observed[] = {10, 20, 30};
    const float expected[] = {20, 20, 20};
    EXPECT_FLOAT_EQ(*frequencies::GoodnessOfFitChiSquare(observed, expected), 10.0f);
    const float observed2[] = {10, 10};
    const float expected2[] = {15, 5};
    EXPECT_NEAR(*frequencies::GoodnessOfFitChiSquare(observed2, expected2), 25.0 / 15 + 25.0 / 5, 1e-5);
    // F(2, 499) upper tail at 10 / 2.
    EXPECT_NEAR(frequencies::ChiSquareProbability(10.0f, 2).p, 0.00707945, 2e-5);
}

TEST(GoodnessOfFit, SquaresBeyondTheSingleRange) {
    // (2E19 - 1E10)^2 / 1E10 + 1: the single-precision square overflows, the sum does not; by hand
    // 4E28 - 4E19 + 1E10 + 1, which single precision holds as 4E28.
    const float observed[] = {2E19f, 0};
    const float expected[] = {1E10f, 1};
    const std::optional<float> sum = frequencies::GoodnessOfFitChiSquare(observed, expected);
    ASSERT_TRUE(sum.has_value());
    EXPECT_FLOAT_EQ(*sum, 4E28f);
    // 1E30 against 1: the term 1E60 is beyond the single range.
    const float far[] = {1E30f, 1};
    const float one[] = {1, 1E30f};
    EXPECT_EQ(frequencies::GoodnessOfFitChiSquare(far, one), std::nullopt);
    // -3E38 against 3E38: the difference itself overflows.
    const float negative[] = {-3E38f, 1};
    const float positive[] = {3E38f, 1};
    EXPECT_EQ(frequencies::GoodnessOfFitChiSquare(negative, positive), std::nullopt);
}

}  // namespace
}  // namespace qv::testing
