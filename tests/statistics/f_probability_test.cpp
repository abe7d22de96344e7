#include "statistics/f_probability.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace qv::statistics {
namespace {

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

// Large degrees of freedom, where the single-precision arithmetic of a series leaves its range:
// a power (X^(n/2), (1-X)^(m/2), cos^n theta) underflows while the sum beside it overflows. The
// series is carried in double there, so both variants give the probability, without error and
// without a run-time error. Reference: the regularized incomplete beta function at the float f,
// to 7 digits.
TEST(FProbability, LargeDegreesOfFreedomGiveTheProbability) {
    struct Case {
        double df1, df2;
        float f;
        double p;
    };
    const Case cases[] = {
        // m even: X^250 below the single range, S past the largest float.
        {200, 500, 1.0f, 0.4932537},   {200, 500, 1.25f, 0.0267936},
        {200, 500, 1.5f, 2.058243e-4}, {200, 500, 2.0f, 4.717638e-10},
        {200, 500, 5.0f, 2.818401e-48}, {200, 400, 1.4f, 0.002518867},
        {150, 500, 1.6f, 9.433234e-5},
        // m even, X^(n/2) below the single range while S stays in it: a subnormal power would keep
        // about one digit of this tail (6.1e-30).
        {30, 299, 10.0f, 3.352327e-30},
        // m odd, n even: (1-X)^(m/2) underflows even at the centre.
        {199, 500, 1.0f, 0.4932093},   {199, 500, 0.8f, 0.966591},
        {199, 500, 1.5f, 2.102833e-4}, {199, 500, 5.0f, 3.595514e-48},
        {101, 500, 1.0f, 0.486372},    {101, 500, 0.9f, 0.7389291},
        // both odd (the chi-square of the frequencies program): V past the largest float.
        {169, 499, 1.4f, 0.002867981}, {169, 499, 2.0f, 3.217538e-9},
        {101, 499, 2.5f, 2.897424e-11}, {101, 499, 3.5f, 1.778386e-20},
        {199, 499, 1.0f, 0.4932203},   {199, 499, 1.2f, 0.05787079},
        {199, 499, 5.0f, 4.033877e-48},
    };
    for (SeriesPrecision precision : kBothPrecisions) {
        for (const Case& c : cases) {
            const std::string where = Describe(c.df1, c.df2, c.f, precision);
            FProbabilityResult result{};
            ASSERT_NO_THROW(result = FProbability(c.df1, c.df2, c.f, precision)) << where;
            EXPECT_NEAR(result.p, c.p, 0.00005) << where;
            EXPECT_FALSE(result.error) << where;
            // The even-m series is a product, X^(n/2) (S+1): carried in double it keeps its
            // relative digits far into the tail (X is single, so about n/2 2^-24 of them go).
            if (std::fmod(c.df1, 2.0) == 0.0 && c.p > 1e-30) {
                EXPECT_NEAR(result.p / c.p, 1.0, 1e-4) << where;
            }
        }
    }
}

// Whatever the size of the statistic, valid arguments give a probability: no run-time error, no
// error flag, and a p in [0, 1] up to the accuracy of 5e-5 (there is no upper clamp, and near
// P = 1 the rounding of the sums can carry p a little above 1).
TEST(FProbability, ValidArgumentsNeverFail) {
    const double dfs[] = {1, 2, 3, 70, 71, 101, 150, 169, 199, 200, 299, 300, 499, 500};
    const float statistics[] = {1e-30f, 1e-8f, 1e-3f, 0.3f, 0.7f, 1.0f, 1.3f, 2.0f,
                                10.0f,  1e4f,  1e10f, 1e20f, 1e30f, FLT_MAX};
    for (SeriesPrecision precision : kBothPrecisions) {
        for (double df1 : dfs) {
            for (double df2 : dfs) {
                for (float f : statistics) {
                    const std::string where = Describe(df1, df2, f, precision);
                    FProbabilityResult result{};
                    ASSERT_NO_THROW(result = FProbability(df1, df2, f, precision)) << where;
                    EXPECT_FALSE(result.error) << where;
                    EXPECT_GE(result.p, 0.0f) << where;
                    EXPECT_LE(result.p, 1.00005f) << where;
                }
            }
        }
    }
}

// Inside the single range the prescribed arithmetic decides every bit: these results were
// recorded from it before the series learnt to continue in double, and must not move. The double
// variant differs from the single one in the even series only (its sum and power are double), so
// its odd-odd results are pinned too. The comments give the distribution's value.
TEST(FProbability, ResultsInsideTheSingleRangeKeepEveryBit) {
    constexpr float kNotPinned = -1.0f;
    struct Case {
        double df1, df2;
        float f;
        float single;
        float wide;  // the double variant, both odd only
    };
    const Case cases[] = {
        {1, 10, 0x1p-1f, 0x1.fb8b08p-2f, kNotPinned},                  // 0.495648
        {2, 10, 0x1.0cccccp+0f, 0x1.8acbd6p-2f, kNotPinned},           // 0.385543
        {3, 9, 0x1.eba5e4p+1f, 0x1.9f1182p-5f, 0x1.9f1182p-5f},        // 0.0506675
        {5, 7, 0x1.0cccccp+0f, 0x1.d5cd7p-2f, 0x1.d5cd7p-2f},          // 0.458791
        {4, 20, 0x1.94c584p+1f, 0x1.29168cp-5f, kNotPinned},           // 0.0362656
        {1, 500, 0x1.eba5e4p+1f, 0x1.9e41ep-5f, kNotPinned},           // 0.0505687
        {1, 499, 0x1.eba5e4p+1f, 0x1.9e41fap-5f, 0x1.9e41fap-5f},      // 0.0505698
        {3, 500, 0x1.0cccccp+0f, 0x1.7af104p-2f, kNotPinned},          // 0.370061
        {7, 499, 0x1.94c584p+1f, 0x1.6d3cbp-9f, 0x1.6d3cbp-9f},        // 0.00278629
        {30, 30, 0x1p-1f, 0x1.f00e9ap-1f, kNotPinned},                 // 0.968861
        {60, 120, 0x1.0cccccp+0f, 0x1.9db006p-2f, kNotPinned},         // 0.403992
        {120, 40, 0x1.94c584p+1f, 0x1.47160ap-15f, kNotPinned},        // 3.89917e-05
        {200, 30, 0x1.0cccccp+0f, 0x1.d4b29p-2f, kNotPinned},          // 0.457712
        {199, 99, 0x1.0cccccp+0f, 0x1.970fdep-2f, 0x1.970fdep-2f},     // 0.397522
        {101, 300, 0x1.0cccccp+0f, 0x1.7c861cp-2f, kNotPinned},        // 0.371606
        {1, 1, 0x1.4p+3f, 0x1.8f52d6p-3f, 0x1.8f52d6p-3f},             // 0.194982
        {2, 2, 0x1.99999ap-4f, 0x1.d1745cp-1f, kNotPinned},            // 0.909091
        {69, 70, 0x1.0cccccp+0f, 0x1.ad8ca8p-2f, kNotPinned},          // 0.419483
        {150, 499, 0x1p-1f, 0x1.fffff6p-1f, kNotPinned},               // 1
        {1, 30, 0x1.99999ap-4f, 0x1.820ee8p-1f, kNotPinned},           // 0.754019
        {99, 500, 0x1.0cccccp+0f, 0x1.73febp-2f, kNotPinned},          // 0.363277
        {169, 499, 0x1.0cccccp+0f, 0x1.5d3d86p-2f, 0x1.5d3d86p-2f},    // 0.341054
        {200, 500, 0x1.ccccccp-1f, 0x1.9d1084p-1f, kNotPinned},        // 0.806766
        {200, 500, 0x1p-1f, 0x1.000006p+0f, kNotPinned},               // 1 (no upper clamp)
        {200, 400, 0x1.0cccccp+0f, 0x1.5c123ep-2f, kNotPinned},        // 0.339914
        {1, 10, 0x1.9p+6f, 0x1.bp-20f, kNotPinned},                    // 1.58955e-06
        {9, 11, 0x1.4248fp+0f, 0x1.6a0d4ap-2f, 0x1.6a0d4ap-2f},        // 0.353566
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FProbability(c.df1, c.df2, c.f, SeriesPrecision::Single).p, c.single)
            << Describe(c.df1, c.df2, c.f, SeriesPrecision::Single);
        if (c.wide != kNotPinned) {
            EXPECT_EQ(FProbability(c.df1, c.df2, c.f, SeriesPrecision::Double).p, c.wide)
                << Describe(c.df1, c.df2, c.f, SeriesPrecision::Double);
        }
    }
}

}  // namespace
}  // namespace qv::statistics
