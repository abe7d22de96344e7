// FProbability against an independent evaluation: P(F(m, n) > f) = I_x(n/2, m/2) with
// x = n / (n + m f), the regularized incomplete beta function of Boost.Math, over a grid of degrees
// of freedom and of statistics from P near 0.999 to P near 0.0001.
//
// The tolerance is 5e-5 absolute everywhere, for both precisions, with one exception that the
// single-precision X explains: the even series of both work from X = B / (B + A f) in single
// precision (A, B the degrees of freedom as floats). X is off by up to 2^-23, which moves P by up
// to dP/dx 2^-23: large where 1 - x is tiny (m = 1 and P near 0.999: X rounds to 1 and P comes
// out 1). There the tolerance against the exact x is widened by that amount, and the result must
// still agree to 5e-5 with the reference taken at the X the routine holds.
// No statistic of the grid may end in a run-time error or the error flag, however large the
// degrees of freedom.
// Degrees of freedom above the caps (200, 500) are compared with the capped ones.
#if defined(QV_HAVE_BOOST_MATH)

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "statistics/f_probability.h"

namespace qv::statistics {
namespace {

constexpr SeriesPrecision kBothPrecisions[] = {SeriesPrecision::Single, SeriesPrecision::Double};
constexpr double kTolerance = 5e-5;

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
    double reference;     // P at the exact x of the float statistic
    double referenceAtX;  // P at the single-precision X the even series work from
    double tolerance;     // against reference
};

Expectation Expect(double m, double n, float f) {
    constexpr double kNegligible = 1e-5;  // below this the strict tolerance holds with room
    Expectation e;
    const double x = n / (n + m * static_cast<double>(f));
    e.reference = UpperTail(m, n, x);
    e.referenceAtX = e.reference;
    e.tolerance = kTolerance;
    if (std::fmod(m, 2.0) != 0.0 && std::fmod(n, 2.0) != 0.0) return e;  // OO does not use X

    const float A = static_cast<float>(m), B = static_cast<float>(n);
    const float singleX = B / (B + A * f);
    e.referenceAtX = UpperTail(m, n, singleX);
    const double xRounding = boost::math::ibeta_derivative(n / 2, m / 2, x) * std::ldexp(1.0, -23);
    if (xRounding > kNegligible) e.tolerance += xRounding;
    return e;
}

TEST(FProbability, AgreesWithTheIncompleteBetaFunction) {
    std::vector<double> dfs;
    for (int df = 1; df <= 30; ++df) dfs.push_back(df);
    for (double df : {40, 60, 101, 120, 169, 199, 200, 499, 500}) dfs.push_back(df);
    const double tails[] = {0.999, 0.99, 0.9, 0.5, 0.1, 0.05, 0.01, 0.001, 0.0001};

    int statistics = 0, widened = 0;
    double worst[2] = {0, 0};    // per precision, outside the widened corner
    double worstAtX[2] = {0, 0};  // per precision, against the reference at the single X
    for (double df1 : dfs) {
        for (double df2 : dfs) {
            const double m = std::min(df1, 200.0), n = std::min(df2, 500.0);
            for (double tail : tails) {
                const double x = XForUpperTail(m, n, tail);
                const float f = static_cast<float>(n * (1.0 - x) / (m * x));
                const Expectation e = Expect(m, n, f);
                ++statistics;
                if (e.tolerance > kTolerance) ++widened;
                for (SeriesPrecision precision : kBothPrecisions) {
                    std::ostringstream where;
                    where << "(" << df1 << ", " << df2 << ", " << f << ") P near " << tail
                          << (precision == SeriesPrecision::Single ? " single" : " double");
                    FProbabilityResult result{};
                    ASSERT_NO_THROW(result = FProbability(df1, df2, f, precision)) << where.str();
                    EXPECT_FALSE(result.error) << where.str();
                    EXPECT_NEAR(result.p, e.reference, e.tolerance) << where.str();
                    EXPECT_NEAR(result.p, e.referenceAtX, kTolerance) << where.str();
                    // The double variant of the m-odd, n-even series has nothing in single
                    // precision but X: at that X it is exact to about 3e-8 (single sums lose up to
                    // 5e-6 in the cancellation of 1 - (1-X)^(m/2) (S+1)).
                    if (precision == SeriesPrecision::Double && std::fmod(m, 2.0) != 0.0 &&
                        std::fmod(n, 2.0) == 0.0) {
                        EXPECT_NEAR(result.p, e.referenceAtX, 1e-6) << where.str();
                    }
                    const int k = precision == SeriesPrecision::Single ? 0 : 1;
                    worstAtX[k] = std::max(worstAtX[k], std::fabs(result.p - e.referenceAtX));
                    if (e.tolerance == kTolerance) {
                        worst[k] = std::max(worst[k], std::fabs(result.p - e.reference));
                    }
                }
            }
        }
    }
    // The corner stays a corner: the strict tolerance governs 98 % of the statistics.
    EXPECT_LT(widened, statistics / 50) << widened << " of " << statistics;
    const char* const names[] = {"single", "double"};
    for (int k = 0; k < 2; ++k) {
        std::ostringstream text;
        text << std::scientific << std::setprecision(2) << worst[k] << " (at the single X "
             << worstAtX[k] << ")";
        RecordProperty(std::string("worst_error_") + names[k], text.str());
    }
}

}  // namespace
}  // namespace qv::statistics

#else  // without Boost.Math the comparison is reported as skipped, not left out

#include <gtest/gtest.h>

TEST(FProbability, AgreesWithTheIncompleteBetaFunction) {
    GTEST_SKIP() << "Boost.Math headers (libboost-dev) are not installed";
}

#endif  // QV_HAVE_BOOST_MATH
