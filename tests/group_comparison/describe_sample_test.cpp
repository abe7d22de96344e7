// DescribeSample and the single-sample t: quantiles by the (N + 1)·q rule worked by hand, p-values from
// Boost.Math 1.83 (students_t).
#include <gtest/gtest.h>

#include <vector>

#include "group_comparison/describe_sample.h"
#include "group_comparison/single_sample_test.h"

namespace qv::group_comparison {
namespace {

TEST(DescribeSample, QuantilesMeanAndVarianceByHand) {
    struct Case {
        std::vector<float> values;
        std::array<float, 5> quantiles;
        float mean;
        float variance;
    };
    const std::vector<Case> cases = {
        // Positions 1.5, 3, 4.5 of five values.
        {{5, 3, 1, 4, 2}, {1, 1.5f, 3, 4.5f, 5}, 3, 2.5f},
        // Positions 1.25, 2.5, 3.75 of four values.
        {{4, 1, 3, 2}, {1, 1.25f, 2.5f, 3.75f, 4}, 2.5f, 1.6666666f},
        // One value: every quantile is the value, the variance 0.
        {{7}, {7, 7, 7, 7, 7}, 7, 0},
        // Two values: positions 0.75 (-> the first), 1.5, 2.25 (-> the last).
        {{9, 1}, {1, 1, 5, 9, 9}, 5, 32},
    };
    for (const Case& c : cases) {
        std::vector<float> sample = {0};  // element 0 is not used
        sample.insert(sample.end(), c.values.begin(), c.values.end());
        const SampleDescription d = DescribeSample(sample);
        for (int q = 0; q < 5; ++q) EXPECT_FLOAT_EQ(d.quantiles[q], c.quantiles[q]) << "quantile " << q;
        EXPECT_FLOAT_EQ(d.mean, c.mean);
        EXPECT_FLOAT_EQ(d.variance, c.variance);
    }
}

TEST(DescribeSample, SortsInPlaceWithTies) {
    // Element 0 is not used and stays where it is.
    std::vector<float> sample = {99, 3, -1, 3, 0, 2.5f, -1, 10, 3};
    DescribeSample(sample);
    EXPECT_EQ(sample, (std::vector<float>{99, -1, -1, 0, 2.5f, 3, 3, 3, 10}));
}

TEST(SingleSampleT, AgainstStudentT) {
    // (10 − 9)·√16 / 2 = 2 with 15 df: two-sided p 0.063945.
    const SingleSampleResult r = SingleSampleT(10.0f, 2.0, 16, 9.0, 10.0);
    EXPECT_FLOAT_EQ(r.t, 2.0f);
    EXPECT_EQ(r.df, 15);
    EXPECT_NEAR(r.p, 0.063945, 5e-5);
    // One case: no degrees of freedom, p 1.
    EXPECT_FLOAT_EQ(SingleSampleT(5.0f, 1.0, 1, 0.0, 5.0).p, 1.0f);
}

TEST(SingleSampleT, AnOffsetMeanTakesItsDigitsFromTheAccurateMean) {
    // 4000 values with mean 1000001.49 (s 0.871): the single-precision mean holds 1000001.5, a step of 0.0625
    // there, and against 1000001.5 gave t = 0. By hand −0.01·√4000 / 0.871 = −0.7261.
    const SingleSampleResult r = SingleSampleT(1000001.5f, 0.871, 4000, 1000001.5, 1000001.49);
    EXPECT_NEAR(r.t, -0.7261, 1e-4);
    // Where the two agree to 1 part in 10^4, the single-precision figure stays: (10.5 − 9)·2 / 2 = 1.5.
    EXPECT_EQ(SingleSampleT(10.5f, 2.0, 4, 9.0, 10.50001).t, 1.5f);
}

}  // namespace
}  // namespace qv::group_comparison
