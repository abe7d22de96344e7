// FProbability against an independent evaluation: P(F(m, n) > f) = I_x(n/2, m/2) with
// x = n / (n + m f), the regularized incomplete beta function of Boost.Math, over a grid of degrees
// of freedom and of statistics from P near 0.999 to P near 0.0001.
//
// The tolerance is 5e-5 absolute. It is widened, by the amount the arithmetic explains, in the two
// corners where the prescribed single precision cannot reach it:
//  - the even series work from X = B / (B + A f) in single precision (A, B the degrees of freedom
//    as floats). X is off by up to 2^-23, which moves P by up to dP/dx 2^-23: large where 1 - x is
//    tiny (m = 1 and P near 0.999: X rounds to 1 and P comes out 1). There the result must still
//    agree to 5e-5 with the reference taken at the X the routine holds.
//  - the power X^(n/2) of the m-even series ((1-X)^(m/2) of the other) is a single-precision
//    value; below 2^-126 it is subnormal, with an absolute error up to 2^-150, multiplied by the
//    sum S + 1, about tail / power. Where the power rounds to 0 the result is exactly 0 (1). With
//    single-precision sums, S + 1 beyond the largest float is an overflow run-time error.
// Degrees of freedom above the caps (200, 500) are compared with the capped ones.
#if defined(QV_HAVE_BOOST_MATH)

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/run_time_error.h"
#include "statistics/f_probability.h"

namespace qv::statistics {
namespace {

using platform::ErrorCode;
using platform::RunTimeError;

constexpr SeriesPrecision kBothPrecisions[] = {SeriesPrecision::Single, SeriesPrecision::Double};

double UpperTail(double m, double n, double x) { return boost::math::ibeta(n / 2, m / 2, x); }

// The x at which I_x(n/2, m/2) = p, by bisection (I_x rises with x); plenty close for choosing a
// statistic near a given P, and free of the iteration failures of the library's inverse.
double XForUpperTail(double m, double n, double p) {
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 48; ++i) {
        const double middle = (low + high) / 2;
        (UpperTail(m, n, middle) < p ? low : high) = middle;
    }
    return (low + high) / 2;
}

struct Expectation {
    double reference;           // P at the exact x of the float statistic
    double referenceAtX;        // P at the single-precision X the series work from
    double tolerance;           // against reference
    double toleranceAtX;        // against referenceAtX
    bool powerIsZero = false;   // the single-precision power rounds to 0
    bool sumOverflows = false;  // S + 1 exceeds the largest float
};

Expectation Expect(double m, double n, float f) {
    constexpr double kTolerance = 5e-5;
    constexpr double kNegligible = 1e-5;  // below this the strict tolerance holds with room
    Expectation e;
    const double x = n / (n + m * static_cast<double>(f));
    e.reference = UpperTail(m, n, x);
    e.referenceAtX = e.reference;
    e.tolerance = e.toleranceAtX = kTolerance;

    const bool mEven = std::fmod(m, 2.0) == 0.0;
    const bool nEven = std::fmod(n, 2.0) == 0.0;
    if (!mEven && !nEven) return e;  // the odd-odd series does not use X

    const float A = static_cast<float>(m), B = static_cast<float>(n);
    const float singleX = B / (B + A * f);
    e.referenceAtX = UpperTail(m, n, singleX);
    const double xRounding = boost::math::ibeta_derivative(n / 2, m / 2, x) * std::ldexp(1.0, -23);
    if (xRounding > kNegligible) e.tolerance += xRounding;

    const double power = mEven ? std::pow(singleX, n / 2) : std::pow(1.0 - singleX, m / 2);
    const double tail = mEven ? e.referenceAtX : 1.0 - e.referenceAtX;
    const double sum = tail / power;
    e.sumOverflows = sum > FLT_MAX;
    e.powerIsZero = power < std::ldexp(1.0, -151);
    if (power < FLT_MIN) {
        const double subnormal = sum * std::ldexp(1.0, -150);
        e.tolerance += subnormal;
        e.toleranceAtX += subnormal;
    }
    return e;
}

TEST(FProbability, AgreesWithTheIncompleteBetaFunction) {
    std::vector<double> dfs;
    for (int df = 1; df <= 30; ++df) dfs.push_back(df);
    for (double df : {40, 60, 120, 200, 499, 500}) dfs.push_back(df);
    const double tails[] = {0.999, 0.99, 0.9, 0.5, 0.1, 0.05, 0.01, 0.001, 0.0001};

    int statistics = 0, widened = 0, overflows = 0, zeros = 0;
    for (double df1 : dfs) {
        for (double df2 : dfs) {
            const double m = std::min(df1, 200.0), n = std::min(df2, 500.0);
            for (double tail : tails) {
                const double x = XForUpperTail(m, n, tail);
                const float f = static_cast<float>(n * (1.0 - x) / (m * x));
                const Expectation e = Expect(m, n, f);
                ++statistics;
                if (e.tolerance > 5e-5) ++widened;
                const bool mEven = std::fmod(m, 2.0) == 0.0;
                for (SeriesPrecision precision : kBothPrecisions) {
                    std::ostringstream where;
                    where << "(" << df1 << ", " << df2 << ", " << f << ") P near " << tail
                          << (precision == SeriesPrecision::Single ? " single" : " double");
                    FProbabilityResult result{};
                    try {
                        result = FProbability(df1, df2, f, precision);
                    } catch (const RunTimeError& error) {
                        EXPECT_EQ(error.code(), ErrorCode::Overflow) << where.str();
                        EXPECT_TRUE(precision == SeriesPrecision::Single && e.sumOverflows)
                            << where.str() << ": unexpected overflow";
                        ++overflows;
                        continue;
                    }
                    EXPECT_FALSE(precision == SeriesPrecision::Single && e.sumOverflows)
                        << where.str() << ": the sum should overflow";
                    EXPECT_FALSE(result.error) << where.str();
                    if (e.powerIsZero) {
                        EXPECT_EQ(result.p, mEven ? 0.0f : 1.0f) << where.str();
                        ++zeros;
                        continue;
                    }
                    EXPECT_NEAR(result.p, e.reference, e.tolerance) << where.str();
                    EXPECT_NEAR(result.p, e.referenceAtX, e.toleranceAtX) << where.str();
                }
            }
        }
    }
    // The corners stay corners: the strict tolerance governs 98 % of the statistics.
    EXPECT_LT(widened, statistics / 50) << widened << " of " << statistics;
    EXPECT_GT(overflows, 0);
    EXPECT_GT(zeros, 0);
}

}  // namespace
}  // namespace qv::statistics

#endif  // QV_HAVE_BOOST_MATH
