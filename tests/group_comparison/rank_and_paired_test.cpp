// Ranks, Mann-Whitney, Kruskal-Wallis, the repeated-measures analysis of variance and the paired interval, on
// data worked by hand (sums of squares in deviation form); p-values from Boost.Math 1.83.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "group_comparison/paired_statistics.h"
#include "group_comparison/rank_tests.h"

namespace qv::group_comparison {
namespace {

TEST(TiedRanks, TiesGetTheMeanOfTheirPositions) {
    // Values and ranks from position 1; element 0 is not used (the 9 is never ranked).
    EXPECT_EQ(TiedRanks(std::vector<float>{9, 1, 2, 2, 3}), (std::vector<double>{0, 1, 2.5, 2.5, 4}));
    EXPECT_EQ(TiedRanks(std::vector<float>{5, 5, 5, 5}), (std::vector<double>{0, 2, 2, 2}));
    EXPECT_EQ(TiedRanks(std::vector<float>{3, 1, 2, 3, 3}), (std::vector<double>{0, 1, 2, 3.5, 3.5}));
    EXPECT_EQ(TiedRanks(std::vector<float>{0, 7}), (std::vector<double>{0, 1}));
    EXPECT_EQ(TiedRanks(std::vector<float>{0}), (std::vector<double>{0}));
}

TEST(MannWhitney, SeparatedGroupsWithTheContinuityCorrection) {
    // {1, 2, 3} against {4, 5, 6}: R = 6 and 15, U1 = 0, U2 = 9; z = (|9 − 4.5| − 0.5) / √(9·7/12) = 1.7457,
    // two-sided normal p 0.0809.
    const MannWhitneyResult r = MannWhitney(6, 3, 15, 3);
    EXPECT_FLOAT_EQ(r.u1, 0);
    EXPECT_FLOAT_EQ(r.u2, 9);
    EXPECT_FLOAT_EQ(r.u, 9);
    EXPECT_NEAR(r.z, 1.74574, 1e-5);
    EXPECT_NEAR(r.p, 0.0809, 1e-3);  // by FProbability(1, 499, z²), the normal approximated
}

TEST(KruskalWallis, FourGroupsOfThree) {
    // Ranks 1–3, 4–6, 7–9, 10–12: 12·(36 + 225 + 576 + 1089)/3 / (12·13) − 39 = 10.3846.
    // Group 1 first, at 0.
    const std::vector<double> sums = {6, 15, 24, 33};
    const std::vector<int> counts = {3, 3, 3, 3};
    EXPECT_NEAR(KruskalWallisH(sums, counts), 10.3846, 1e-4);
    // Equal mean ranks: H = 0.
    EXPECT_NEAR(KruskalWallisH(std::vector<double>{10.5, 10.5}, std::vector<int>{3, 3}), 0, 1e-5);
}

// Five subjects, three measures (value(f, s) at (f − 1)·5 + s − 1):
//   s1 1 3 5; s2 2 4 5; s3 3 3 6; s4 2 5 7; s5 2 5 7.
// By deviations: SS_total 50, SS_subjects 6, SS_treat 40, SS_error 4; F = 20 / 0.5 = 40 with (2, 8) df:
// p 0.000068. Measures 1 and 2: differences −2, −2, 0, −3, −3, mean −2, s 1.2247, t −3.651 with 4 df.
const std::vector<float> kThreeMeasures = {1, 2, 3, 2, 2, 3, 4, 3, 5, 5, 5, 5, 6, 7, 7};

TEST(RepeatedMeasuresAnova, SubjectsByTreatments) {
    const RepeatedMeasuresResult r = RepeatedMeasuresAnova(kThreeMeasures, 3, 5);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.ssTotal, 50, 1e-4);
    EXPECT_NEAR(r.ssSubjects, 6, 1e-4);
    EXPECT_NEAR(r.ssTreatment, 40, 1e-4);
    EXPECT_NEAR(r.ssError, 4, 1e-4);
    EXPECT_EQ(r.dfTreatment, 2);
    EXPECT_EQ(r.dfSubjects, 4);
    EXPECT_EQ(r.dfError, 8);
    EXPECT_EQ(r.dfTotal, 14);
    EXPECT_NEAR(r.f, 40, 1e-3);
    EXPECT_NEAR(r.p, 0.000068, 1e-5);
}

TEST(RepeatedMeasuresAnova, NoErrorVarianceIsNotValid) {
    // Every subject shifted by the same amount: SS_error 0.
    EXPECT_FALSE(RepeatedMeasuresAnova(std::vector<float>{1, 2, 3, 2, 3, 4}, 2, 3).valid);
}

TEST(PairedDifferences, TwoMeasuresAndTheirTTest) {
    const std::vector<float> twoMeasures(kThreeMeasures.begin(), kThreeMeasures.begin() + 10);
    std::vector<float> differences(5);
    const PairedResult r = PairedDifferences(twoMeasures, 5, differences);
    EXPECT_EQ(differences, (std::vector<float>{-2, -2, 0, -3, -3}));
    EXPECT_FLOAT_EQ(r.meanDifference, -2);
    EXPECT_NEAR(r.sdDifference, 1.2247449, 1e-6);
    // The repeated F of two measures is the paired t squared: 3.6515² = 13.333, p 0.021743 (4 df).
    const RepeatedMeasuresResult anova = RepeatedMeasuresAnova(twoMeasures, 2, 5);
    EXPECT_NEAR(anova.f, 13.3333, 1e-3);
    EXPECT_NEAR(anova.p, 0.021743, 5e-5);
    // 4 df: t(0.975) = 2.776 is found; the limits are −2 ∓ 2.776·1.2247/√5.
    ASSERT_TRUE(r.intervalShown);
    EXPECT_NEAR(r.criticalT, 2.78, 0.0026);
    EXPECT_NEAR(r.lower, -2 - r.criticalT * 1.2247449 / std::sqrt(5.0), 1e-6);
}

TEST(IntervalCriticalT, StepsOfFiveThousandths) {
    // 9 df: t(0.975) = 2.262157, so the first step at or above it, 2.265.
    EXPECT_NEAR(IntervalCriticalT(10), 2.265, 1e-9);
    EXPECT_DOUBLE_EQ(IntervalCriticalT(30), 1.96);
    // 3 df: t(0.975) = 3.182 lies beyond 3, so no interval.
    EXPECT_EQ(IntervalCriticalT(4), 0.0);
}

}  // namespace
}  // namespace qv::group_comparison
