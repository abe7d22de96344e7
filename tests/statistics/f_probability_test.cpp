#include "statistics/f_probability.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/run_time_error.h"

namespace qv::statistics {
namespace {

using platform::ErrorCode;
using platform::RunTimeError;

constexpr SeriesPrecision kBothPrecisions[] = {SeriesPrecision::Single, SeriesPrecision::Double};

std::string Describe(double df1, double df2, float f, SeriesPrecision precision) {
    return "(" + std::to_string(df1) + ", " + std::to_string(df2) + ", " + std::to_string(f) +
           (precision == SeriesPrecision::Single ? ") single" : ") double");
}

// Published upper-tail values, rounded to four places; the series is chosen by the parities.
TEST(FProbability, MatchesReferenceValuesToFourPlaces) {
    struct Case {
        double df1, df2;
        float f;
        double p;
    };
    const Case cases[] = {
        {1, 10, 4.0f, 0.0734},   {1, 10, 4.96f, 0.0501},   // m odd, n even
        {2, 10, 4.10f, 0.0501},  {4, 20, 2.87f, 0.0498},   // m even
        {2, 2, 19.0f, 0.0500},   {3, 10, 3.71f, 0.0499},   //
        {3, 9, 3.86f, 0.0501},   {1, 1, 161.4f, 0.0500},   // both odd
        {5, 7, 3.97f, 0.0500},                             //
        {1, 500, 3.841f, 0.0506},                          // chi-square 3.841, 1 degree
        {1, 499, 3.8416f, 0.0506},                         // z = 1.96
    };
    for (SeriesPrecision precision : kBothPrecisions) {
        for (const Case& c : cases) {
            const FProbabilityResult result = FProbability(c.df1, c.df2, c.f, precision);
            EXPECT_NEAR(result.p, c.p, 0.00005) << Describe(c.df1, c.df2, c.f, precision);
            EXPECT_FALSE(result.error) << Describe(c.df1, c.df2, c.f, precision);
        }
    }
}

// Degrees of freedom above the caps are computed as 200 and 500: also where the cap changes the
// parity, and so the series (201 -> 200, 501 -> 500).
TEST(FProbability, DegreesOfFreedomAboveTheCapsAreComputedAtTheCaps) {
    struct Case {
        double df1, df2, cappedDf1, cappedDf2;
    };
    const Case cases[] = {
        {250, 600, 200, 500}, {201, 501, 200, 500}, {32767, 32767, 200, 500},
        {3, 600, 3, 500},     {7, 501, 7, 500},     {250, 9, 200, 9},
    };
    const float statistics[] = {0.5f, 0.9f, 1.05f};
    for (SeriesPrecision precision : kBothPrecisions) {
        for (const Case& c : cases) {
            for (float f : statistics) {
                const FProbabilityResult given = FProbability(c.df1, c.df2, f, precision);
                const FProbabilityResult capped =
                    FProbability(c.cappedDf1, c.cappedDf2, f, precision);
                EXPECT_EQ(given.p, capped.p) << Describe(c.df1, c.df2, f, precision);
                EXPECT_EQ(given.error, capped.error) << Describe(c.df1, c.df2, f, precision);
            }
        }
    }
    // The cap matters: 201 numerator degrees of freedom are not 199.
    EXPECT_NE(FProbability(201, 9, 1.0f).p, FProbability(199, 9, 1.0f).p);
}

// f = 0 (a t of 0 among them: df1 = 1) gives 1 exactly, whatever the series would have given.
TEST(FProbability, ZeroStatisticGivesExactlyOne) {
    const double dfs[] = {1, 2, 3, 10, 199, 200, 499, 500, 600};
    for (SeriesPrecision precision : kBothPrecisions) {
        for (double df1 : dfs) {
            for (double df2 : dfs) {
                const FProbabilityResult result = FProbability(df1, df2, 0.0f, precision);
                EXPECT_EQ(result.p, 1.0f) << Describe(df1, df2, 0.0f, precision);
                EXPECT_FALSE(result.error) << Describe(df1, df2, 0.0f, precision);
            }
        }
    }
}

TEST(FProbability, InvalidArgumentsGiveOneWithError) {
    struct Case {
        double df1, df2;
        float f;
    };
    const Case cases[] = {
        {0, 10, 2.0f},  {10, 0, 2.0f},  {0, 0, 0.0f},     {0.5, 10, 2.0f}, {10, 0.5, 2.0f},
        {-3, 10, 2.0f}, {2, 10, -1.0f}, {1, 1, -1e-30f},  {0, 10, -1.0f},
    };
    for (SeriesPrecision precision : kBothPrecisions) {
        for (const Case& c : cases) {
            const FProbabilityResult result = FProbability(c.df1, c.df2, c.f, precision);
            EXPECT_EQ(result.p, 1.0f) << Describe(c.df1, c.df2, c.f, precision);
            EXPECT_TRUE(result.error) << Describe(c.df1, c.df2, c.f, precision);
        }
    }
}

// A result a little below zero is rounding noise and becomes 0 without error. Both odd with
// df2 = 1 and a huge f: U is the single-precision angle, which rounds above pi/2, so
// 1 + 0.636619772368 (0 - U) is about -2.8e-8.
TEST(FProbability, ResultJustBelowZeroIsClampedToZero) {
    for (SeriesPrecision precision : kBothPrecisions) {
        for (float f : {1e20f, 1e30f}) {
            const FProbabilityResult result = FProbability(1, 1, f, precision);
            EXPECT_EQ(result.p, 0.0f) << Describe(1, 1, f, precision);
            EXPECT_FALSE(result.error) << Describe(1, 1, f, precision);
        }
    }
}

// Large degrees of freedom: where a single-precision power underflows the sum beside it grows
// past the largest float. A single sum then overflows, a run-time error like any other overflow;
// a double sum survives, but the underflowed power leaves nothing of the result. The odd-odd
// series keeps its sum V in single precision in both programs' variants.
TEST(FProbability, LargeDegreesOfFreedomOverflowOrLoseTheResult) {
    struct Case {
        double df1, df2;
        float f;
        double trueP;              // for the record
        bool singleOverflows;
        bool doubleOverflows;
        float doubleP;             // when it does not overflow
    };
    const Case cases[] = {
        {200, 500, 1.5f, 2.1e-4, true, false, 0.0f},  // m even: X^250 rounds to 0
        {199, 500, 1.0f, 0.49, true, false, 1.0f},    // m odd, n even: (1-X)^99.5 rounds to 0
        {199, 499, 1.2f, 0.058, true, true, 0.0f},    // both odd: V overflows
    };
    for (const Case& c : cases) {
        for (SeriesPrecision precision : kBothPrecisions) {
            const std::string where = Describe(c.df1, c.df2, c.f, precision);
            const bool overflows =
                precision == SeriesPrecision::Single ? c.singleOverflows : c.doubleOverflows;
            try {
                const FProbabilityResult result = FProbability(c.df1, c.df2, c.f, precision);
                EXPECT_FALSE(overflows) << where << ": no overflow";
                EXPECT_EQ(result.p, c.doubleP)
                    << where << " (the distribution gives " << c.trueP << ")";
                EXPECT_FALSE(result.error) << where;
            } catch (const RunTimeError& error) {
                EXPECT_TRUE(overflows) << where << ": unexpected run-time error";
                EXPECT_EQ(error.code(), ErrorCode::Overflow) << where;
            }
        }
    }

    // Nearer the centre both precisions agree: P(F(200, 500) > 1) is 0.4933.
    const FProbabilityResult single = FProbability(200, 500, 1.0f, SeriesPrecision::Single);
    const FProbabilityResult wide = FProbability(200, 500, 1.0f, SeriesPrecision::Double);
    EXPECT_NEAR(single.p, 0.4933, 0.00005);
    EXPECT_NEAR(wide.p, 0.4933, 0.00005);
}

}  // namespace
}  // namespace qv::statistics
