// The exact F and chi-square tails against closed forms worked by hand and against Boost.Math 1.83 (ibeta,
// gamma_q), and the rule that chooses between them and FProbability for every printed p.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "statistics/exact_tails.h"
#include "statistics/f_probability.h"

#if defined(QV_HAVE_BOOST_MATH)
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#endif

namespace qv::statistics {
namespace {

TEST(ExactTails, ClosedForms) {
    // F(2, n): P = (n / (n + 2f))^(n/2). F(1, 1): P = 1 − (2/π) atan √f. χ²(2): P = exp(−x/2).
    // χ²(1): P = erfc(√(x/2)).
    for (double n : {1.0, 7.0, 40.0, 900.0, 5000.0}) {
        for (double f : {0.01, 0.7, 3.0, 25.0}) {
            const double expected = std::pow(n / (n + 2 * f), n / 2);
            EXPECT_NEAR(FUpperTailExact(2, n, f), expected, 1e-10 * std::max(expected, 1e-3)) << n << " " << f;
        }
    }
    EXPECT_NEAR(FUpperTailExact(1, 1, 161.4), 1 - 2 / M_PI * std::atan(std::sqrt(161.4)), 1e-13);
    for (double x : {0.001, 1.0, 9.5, 80.0, 700.0}) {
        EXPECT_NEAR(ChiSquareUpperTailExact(2, x), std::exp(-x / 2), 1e-13 * std::max(std::exp(-x / 2), 1e-3)) << x;
        EXPECT_NEAR(ChiSquareUpperTailExact(1, x), std::erfc(std::sqrt(x / 2)), 1e-12) << x;
    }
    // Textbook critical values: χ²(1) 3.841 and F(5, 7) 3.97 at 5 %, χ²(10) 23.209 at 1 %.
    EXPECT_NEAR(ChiSquareUpperTailExact(1, 3.841), 0.0500, 5e-5);
    EXPECT_NEAR(ChiSquareUpperTailExact(10, 23.209), 0.0100, 5e-6);
    EXPECT_NEAR(FUpperTailExact(5, 7, 3.97), 0.0500, 5e-5);
}

TEST(ExactTails, EdgesOfTheArguments) {
    EXPECT_EQ(FUpperTailExact(3, 4, 0), 1.0);
    EXPECT_EQ(FUpperTailExact(3, 4, -2), 1.0);
    EXPECT_EQ(FUpperTailExact(3, 4, std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(FUpperTailExact(3, 4, 1e308), 0.0);
    EXPECT_EQ(ChiSquareUpperTailExact(5, 0), 1.0);
    EXPECT_EQ(ChiSquareUpperTailExact(5, std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(FUpperTailExact(0, 4, 1)));
    EXPECT_TRUE(std::isnan(FUpperTailExact(3, -1, 1)));
    EXPECT_TRUE(std::isnan(ChiSquareUpperTailExact(0, 1)));
    EXPECT_TRUE(std::isnan(ChiSquareUpperTailExact(4, std::numeric_limits<double>::quiet_NaN())));
}

#if defined(QV_HAVE_BOOST_MATH)

// Statistics from the far lower tail to the far upper tail of each distribution, at degrees of freedom from 1
// to beyond anything the programs reach (4000 cases, 1666 table degrees of freedom).
TEST(ExactTails, AgreeWithBoostOverAGrid) {
    const double dfs[] = {1, 2, 3, 5, 10, 33, 200, 201, 499, 500, 501, 1666, 1989, 3998, 20000};
    for (double m : dfs) {
        for (double n : dfs) {
            for (double z : {-4.0, -2.0, -0.5, 0.0, 0.5, 2.0, 4.0, 8.0}) {
                // A statistic z spreads from the centre of F(m, n) on the scale of its logarithm.
                const double f = std::exp(z * std::sqrt(2.0 / m + 2.0 / n));
                const double expected = boost::math::ibeta(n / 2, m / 2, n / (n + m * f));
                EXPECT_NEAR(FUpperTailExact(m, n, f), expected, 1e-9 * std::max(expected, 1e-6))
                    << "F(" << m << ", " << n << ") > " << f;
            }
        }
        for (double z : {-5.0, -2.0, 0.0, 1.0, 3.0, 8.0, 20.0}) {
            const double x = std::max(1e-3, m + z * std::sqrt(2 * m));
            const double expected = boost::math::gamma_q(m / 2, x / 2);
            EXPECT_NEAR(ChiSquareUpperTailExact(m, x), expected, 1e-9 * std::max(expected, 1e-6))
                << "chi-square(" << m << ") > " << x;
        }
    }
}

#endif

TEST(FTestP, WithinTheCapsIsFProbabilityDigitForDigit) {
    for (SeriesPrecision precision : {SeriesPrecision::Single, SeriesPrecision::Double}) {
        for (double m : {1.0, 2.0, 7.0, 199.0, 200.0}) {
            for (double n : {1.0, 4.0, 38.0, 499.0, 500.0}) {
                for (float f : {0.0f, 0.3f, 1.0f, 2.5f, 12.0f}) {
                    EXPECT_EQ(FTestP(m, n, f, precision), FProbability(m, n, f, precision).p) << m << " " << n << " " << f;
                }
            }
        }
    }
    // Arguments FProbability refuses give its p of 1, beyond the caps too.
    EXPECT_EQ(FTestP(0, 900, 2.0f), 1.0f);
    EXPECT_EQ(FTestP(900, 900, -1.0f), 1.0f);
}

TEST(FTestP, BeyondTheCapsIsTheExactTailOfTheTrueDegreesOfFreedom) {
    // Two groups of 1990 cases with a variance ratio of 1.112: F(1989, 1989) has the tail 0.008980 (Boost.Math
    // ibeta); the capped series computes F(200, 500), whose tail is 0.18, the opposite conclusion.
    EXPECT_NEAR(FTestP(1989, 1989, 1.112f), 0.008980, 5e-7);
    EXPECT_GT(FProbability(1989, 1989, 1.112f).p, 0.17f);
    // Only the degree of freedom beyond its cap moves the rule: a t with 3000 df, an F(300, 40).
    EXPECT_NEAR(FTestP(1, 3000, 3.8416f), 2 * 0.5 * std::erfc(1.96 / std::sqrt(2.0)), 2e-4);  // near the normal
    EXPECT_FLOAT_EQ(FTestP(300, 40, 1.5f), static_cast<float>(FUpperTailExact(300, 40, 1.5f)));
    EXPECT_FLOAT_EQ(FTestP(1, 3000, 4.0f), static_cast<float>(FUpperTailExact(1, 3000, 4.0f)));
}

TEST(ChiSquareP, ConventionWithinTwoHundredExactTailBeyond) {
    for (double convention : {499.0, 500.0}) {
        for (double nu : {1.0, 9.0, 200.0}) {
            for (float x : {0.5f, 12.0f, 230.0f}) {
                EXPECT_EQ(ChiSquareP(nu, x, convention, SeriesPrecision::Double),
                          FProbability(nu, convention, x / static_cast<float>(nu), SeriesPrecision::Double).p);
            }
        }
    }
    // A 120 x 15 table has 1666 degrees of freedom: the chi-square 1715 has the tail 0.197048 (Boost.Math
    // gamma_q); the convention with the cap at 200 gives 0.395 or so.
    EXPECT_NEAR(ChiSquareP(1666, 1715.0f, 499, SeriesPrecision::Double), 0.197048, 5e-7);
    EXPECT_NEAR(ChiSquareP(201, 201.0f, 500, SeriesPrecision::Single), ChiSquareUpperTailExact(201, 201), 1e-7);
}

}  // namespace
}  // namespace qv::statistics
