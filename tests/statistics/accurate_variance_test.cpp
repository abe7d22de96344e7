// The accurate corrected sum of squares and the keep-or-mend rule. Reference values worked by hand on the
// deviations (exact decimal arithmetic), the single-precision values as held written beside them.
#include "statistics/accurate_variance.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/run_time_error.h"

namespace qv::statistics {
namespace {

// The program's figure: Σx² − (Σx)²/n in single precision.
float SinglePrecisionSumOfSquares(const std::vector<float>& values) {
    float sum = 0.0f, squares = 0.0f;
    for (float x : values) {
        sum += x;
        squares += x * x;
    }
    return squares - sum * sum / static_cast<float>(values.size());
}

TEST(CorrectedSumOfSquares, OffsetValuesAgainstTheirDeviations) {
    struct Case {
        std::vector<float> values;
        double expected;  // Σ(x − x̄)² of the values as held
        double tolerance;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 5.0, 0},
        {{1.1f, 1.1f, 1.1f}, 0.0, 0},  // equal values: exactly 0
        {{7}, 0.0, 0},
        // 10001, 10002, 10004: all exact in single; deviations −4/3, −1/3, 5/3: 42/9.
        {{10001, 10002, 10004}, 42.0 / 9.0, 1e-12},
        // Years: 1990 to 2020, Σ(x − 2005)² = 2·(1² + ... + 15²) = 2480.
        {[] {
             std::vector<float> v;
             for (int y = 1990; y <= 2020; ++y) v.push_back(static_cast<float>(y));
             return v;
         }(),
         2480.0, 1e-9},
        // 1000000.5 and 1000001.5 are exact in single: two values one apart, 0.5.
        {{1000000.5f, 1000001.5f}, 0.5, 0},
        // Values near the single range: the double squares cannot overflow, (1e38 − 3e38)² / 2 = 2e76.
        {{1e38f, 3e38f}, 0.5 * std::pow(static_cast<double>(3e38f) - static_cast<double>(1e38f), 2), 1e62},
    };
    for (const Case& c : cases) {
        const double got = CorrectedSumOfSquares(c.values);
        if (c.tolerance == 0) {
            EXPECT_EQ(got, c.expected) << c.values.size() << " values from " << c.values[0];
        } else {
            EXPECT_NEAR(got, c.expected, c.tolerance) << c.values.size() << " values from " << c.values[0];
        }
    }
}

TEST(CorrectedSumOfSquares, DoublesNearTheirRangeAndEqualDoubles) {
    // True values beyond the double range are infinite, also where the plain sum of the values overflows.
    for (const std::vector<double>& huge :
         {std::vector<double>{1e300, -1e300}, std::vector<double>{1.7e308, 1.7e308, 1.6e308}}) {
        const double got = CorrectedSumOfSquares(huge);
        EXPECT_TRUE(std::isinf(got) && got > 0) << got;
    }
    EXPECT_DOUBLE_EQ(CorrectedSumOfSquares(std::vector<double>{1e150, -1e150}), 2e300);
    const std::vector<double> tenths = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
    EXPECT_EQ(CorrectedSumOfSquares(tenths), 0.0);
}

TEST(WeightedCorrectedSumOfSquares, TreatmentSumOfSquares) {
    // Means 2, 5, 8 of three cases each: 3·(9 + 0 + 9) = 54. Means 10000.5 and 10001.5, sizes 1 and 3:
    // grand 10001.25, 1·0.5625 + 3·0.0625 = 0.75.
    EXPECT_DOUBLE_EQ(WeightedCorrectedSumOfSquares(std::vector<double>{2, 5, 8}, std::vector<double>{3, 3, 3}), 54);
    EXPECT_DOUBLE_EQ(WeightedCorrectedSumOfSquares(std::vector<double>{10000.5, 10001.5}, std::vector<double>{1, 3}),
                     0.75);
}

TEST(KeepOrMend, KeepsTheProgramsFigureWithinOnePartInTenThousand) {
    struct Case {
        float computed;
        double accurate;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {5.0f, 5.0, 5.0f},
        {5.0004f, 5.0, 5.0004f},      // within: the program's digits stay
        {4.9996f, 5.0, 4.9996f},
        {5.0006f, 5.0, 5.0f},         // beyond: the accurate value
        {-0.25f, 0.6, 0.6f},          // below 0
        {0.0f, 2.5, 2.5f},            // 0 while the values vary
        {16.0f, 4.666666666, 4.666666666f},  // cancelled digits
        {inf, 1e30, 1e30f},           // a sum that overflowed
        {nan, 3.0, 3.0f},
        {1e-7f, 0.0, 0.0f},           // all values equal: exactly 0
        {-1e-7f, 0.0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepOrMend(c.computed, c.accurate), c.expected) << c.computed << " against " << c.accurate;
        EXPECT_EQ(KeepOrMend(static_cast<double>(c.computed), c.accurate),
                  c.accurate == 0 ? 0.0 : (WithinAccuracy(c.computed, c.accurate) ? c.computed : c.accurate));
    }
    EXPECT_THROW(KeepOrMend(inf, 1e40), platform::RunTimeError);  // beyond what single precision holds
}

TEST(KeepOrMend, OrdinaryDataKeepTheirDigitsOffsetDataAreMended) {
    // Ordinary data: the single-precision figure is within the accuracy and stays bit for bit.
    const std::vector<float> ordinary = {12.5f, 17.25f, 9.0f, 14.75f, 11.0f, 20.5f};
    const float parts = SinglePrecisionSumOfSquares(ordinary);
    EXPECT_EQ(KeepOrMend(parts, CorrectedSumOfSquares(ordinary)), parts);
    // 1.1 three times: the single-precision residue is not 0, the mended one is.
    const std::vector<float> equal = {1.1f, 1.1f, 1.1f};
    EXPECT_EQ(KeepOrMend(SinglePrecisionSumOfSquares(equal), CorrectedSumOfSquares(equal)), 0.0f);
    // Five values near 10,000 with a spread near 1.5: deviations from 10000.2 by hand −2.1, 0, 1.1, −0.8, 1.8,
    // Σd² = 9.5; as held in single precision (9998.0996..., 10000.2001..., ...) exact rational arithmetic gives
    // 9.500586. The single-precision difference is off by far more than 1 part in 10^4.
    const std::vector<float> offset = {9998.1f, 10000.2f, 10001.3f, 9999.4f, 10002.0f};
    const double accurate = CorrectedSumOfSquares(offset);
    EXPECT_NEAR(accurate, 9.500586, 1e-6);
    EXPECT_FALSE(WithinAccuracy(SinglePrecisionSumOfSquares(offset), accurate));
    EXPECT_FLOAT_EQ(KeepOrMend(SinglePrecisionSumOfSquares(offset), accurate), 9.500586f);
}

}  // namespace
}  // namespace qv::statistics
