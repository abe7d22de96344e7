// The independent-groups computations on data worked by hand; p-values from Boost.Math 1.83 (fisher_f,
// students_t).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "group_comparison/group_statistics.h"

namespace qv::group_comparison {
namespace {

Group Summary(const char* label, int n, float mean, float sd) {
    return Group{label, static_cast<int16_t>(n), mean * static_cast<float>(n), sd};
}

TEST(GroupSums, SumsAndDeviationsGroupAfterGroup) {
    // {1, 2, 3}: sum 6, s 1; {4, 8}: sum 12, s = √8; {5}: one case, s 0.
    std::vector<Group> groups = {{"A", 3}, {"B", 2}, {"C", 1}};
    const std::vector<float> values = {1, 2, 3, 4, 8, 5};
    GroupSumsAndDeviations(values, groups);
    EXPECT_FLOAT_EQ(groups[0].sum, 6);
    EXPECT_FLOAT_EQ(groups[0].standardDeviation, 1);
    EXPECT_FLOAT_EQ(groups[1].sum, 12);
    EXPECT_FLOAT_EQ(groups[1].standardDeviation, std::sqrt(8.0f));
    EXPECT_FLOAT_EQ(groups[2].standardDeviation, 0);
}

TEST(OneWayAnova, ThreeGroupsByHand) {
    // {1, 2, 3}, {4, 5, 6}, {7, 8, 9}: SS_treat = 3·(9 + 0 + 9) = 54, SS_error = 3·2 = 6, F = 27/1 with
    // (2, 6) df: p 0.001000.
    const std::vector<Group> groups = {Summary("A", 3, 2, 1), Summary("B", 3, 5, 1), Summary("C", 3, 8, 1)};
    const OneWayAnovaResult r = OneWayAnova(groups, 9);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.ssTreatment, 54, 1e-4);
    EXPECT_FLOAT_EQ(r.ssError, 6);
    EXPECT_NEAR(r.ssTotal, 60, 1e-4);
    EXPECT_EQ(r.dfTreatment, 2);
    EXPECT_EQ(r.dfError, 6);
    EXPECT_EQ(r.dfTotal, 8);
    EXPECT_NEAR(r.f, 27, 1e-4);
    EXPECT_NEAR(r.p, 0.001000, 2e-5);
}

TEST(OneWayAnova, ErrorSumSquaresEachDeviationFirst) {
    // Σ(n − 1)·s²: (11·9.727² + 24·36.332² + 21·80.54²) is 168941.640625 in single precision with each s squared
    // first; multiplying (n − 1)·s by s instead gives the neighbouring 168941.625, which prints 168941.62.
    const std::vector<Group> groups = {Summary("1", 12, 5, 9.727f), Summary("2", 25, 5, 36.332f),
                                       Summary("3", 22, 5, 80.540f)};
    EXPECT_EQ(OneWayAnova(groups, 59).ssError, 168941.640625f);
}

TEST(OneWayAnova, NoErrorVarianceIsNotValid) {
    EXPECT_FALSE(OneWayAnova(std::vector<Group>{Summary("A", 2, 1, 0), Summary("B", 2, 3, 0)}, 4).valid);
    // One case a group: no degrees of freedom for error.
    EXPECT_FALSE(OneWayAnova(std::vector<Group>{Summary("A", 1, 1, 0), Summary("B", 1, 3, 0), Summary("C", 1, 4, 0)}, 3).valid);
}

TEST(TwoGroupTests, SizesTenAndTenWithDeviationsTwoAndFour) {
    // Variance ratio 16/4 = 4 with (9, 9) df: p 0.025502. Pooled variance 10, t = −2/√2 = −1.414 with 18 df:
    // p 0.174363. Unequal: −2/√(0.4 + 1.6) = −1.414 with (2)² / (0.4²/9 + 1.6²/9) = 13.2 → 13 df: p 0.180800.
    const std::vector<Group> groups = {Summary("1", 10, 10, 2), Summary("2", 10, 12, 4)};
    const OneWayAnovaResult anova = OneWayAnova(groups, 20);
    EXPECT_EQ(TwoGroupProblem(groups), "");
    const TwoGroupResult r = TwoGroupTests(groups, anova, 20);
    EXPECT_FLOAT_EQ(r.varianceRatio, 4);
    EXPECT_EQ(r.ratioDf1, 9);
    EXPECT_EQ(r.ratioDf2, 9);
    EXPECT_NEAR(r.ratioP, 0.025502, 2e-5);
    EXPECT_NEAR(r.equalT, -1.4142136, 1e-5);
    EXPECT_NEAR(r.equalT * r.equalT, anova.f, 1e-5);  // t² is the analysis-of-variance F
    EXPECT_EQ(r.equalDf, 18);
    EXPECT_NEAR(r.equalP, 0.174363, 2e-5);
    EXPECT_NEAR(r.unequalT, -1.4142136, 1e-5);
    EXPECT_EQ(r.unequalDf, 13);
    EXPECT_NEAR(r.unequalP, 0.180800, 2e-5);

    // The larger deviation is the numerator whichever group has it; the sign follows the listed order.
    const std::vector<Group> swapped = {groups[1], groups[0]};
    const TwoGroupResult s = TwoGroupTests(swapped, OneWayAnova(swapped, 20), 20);
    EXPECT_FLOAT_EQ(s.varianceRatio, 4);
    EXPECT_GT(s.equalT, 0);
    EXPECT_GT(s.unequalT, 0);
}

TEST(TwoGroupTests, DegenerateGroupsAreNamed) {
    EXPECT_NE(TwoGroupProblem(std::vector<Group>{Summary("A", 5, 1, 2), Summary("B", 5, 3, 0)}), "");
    EXPECT_NE(TwoGroupProblem(std::vector<Group>{Summary("A", 5, 1, 2), Summary("B", 1, 3, 4)}), "");
}

}  // namespace
}  // namespace qv::group_comparison
