// Newman-Keuls: standard errors and q worked by hand, critical values of the 5 % studentized range
// (q(0.05; 3, 12) = 3.773, q(0.05; 2, 12) = 3.082), the step-down decisions and the subset display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group_comparison/newman_keuls.h"

namespace qv::group_comparison {
namespace {

// Groups 1 to k of `means` and `labels` given from the first, each of 5 cases.
NewmanKeulsInput Means(const std::vector<float>& means, const std::vector<std::string>& labels, float msError = 4,
                       int df = 12) {
    const int k = static_cast<int>(means.size());
    NewmanKeulsInput input(ComparisonMode::Means, k);
    for (int g = 1; g <= k; ++g) {
        input.values[g] = means[g - 1];
        input.counts[g] = 5;
        input.labels[g] = labels[g - 1];
    }
    input.msError = msError;
    input.df = df;
    return input;
}

std::vector<std::string> Lines(const NewmanKeulsResult& r) {
    std::vector<std::string> lines;
    for (const auto& cells : r.subsetLines) {
        std::string line;
        for (size_t position = 1; position < cells.size(); ++position) line += cells[position];
        lines.push_back(line);
    }
    return lines;
}

TEST(NewmanKeuls, ThreeWellSeparatedMeans) {
    // SE = √(0.4·4·0.5) = 0.894; Mean(3) − Mean(1) = 20 over a span of 3: q = 22.36 against 3.773.
    const NewmanKeulsResult r = NewmanKeuls(Means({10, 20, 30}, {"A", "B", "C"}));
    ASSERT_EQ(r.pairs.size(), 3u);
    EXPECT_EQ(r.pairs[0].higher, 3);
    EXPECT_EQ(r.pairs[0].lower, 1);
    EXPECT_EQ(r.pairs[0].span, 3);
    EXPECT_FLOAT_EQ(r.pairs[0].difference, 20);
    EXPECT_NEAR(r.pairs[0].q, 22.36, 0.005);
    EXPECT_NEAR(r.pairs[0].critical, 3.773, 0.0005);
    EXPECT_NEAR(r.pairs[1].q, 11.18, 0.005);  // Mean(3) − Mean(2), span 2
    EXPECT_NEAR(r.pairs[1].critical, 3.082, 0.0005);
    // Every pair significant: each group on a line of its own.
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"---      ", "   ---   ", "      ---"}));
    EXPECT_FALSE(r.longLabels);
}

TEST(NewmanKeuls, EqualMeansKeepTheirOrderAndShareOneLine) {
    const NewmanKeulsResult r = NewmanKeuls(Means({7, 7, 7, 7}, {"D", "C", "B", "A"}));
    EXPECT_EQ(r.order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const PairComparison& p : r.pairs) EXPECT_FLOAT_EQ(p.q, 0);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"------------"}));
}

TEST(NewmanKeuls, StepDownStopsAtTheFirstPairNotDifferent) {
    // Ranked 1, 2, 10 (MS_error 4, n 5, SE 0.894): 10 − 1 and 10 − 2 differ, 2 − 1 (q 1.12) does not: the lower
    // two share a line, the highest stands alone.
    const NewmanKeulsResult r = NewmanKeuls(Means({10, 1, 2}, {"X", "Y", "Z"}));
    EXPECT_EQ(r.order, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"------   ", "      ---"}));
}

TEST(NewmanKeuls, RankModeDividesTheSumsAndUsesItsStandardError) {
    NewmanKeulsInput input = Means({6, 15, 24, 33}, {"A", "B", "C", "D"});
    input.mode = ComparisonMode::MeanRanks;
    input.counts = {0, 3, 3, 3, 3};
    const NewmanKeulsResult r = NewmanKeuls(input);
    EXPECT_EQ(r.values, (std::vector<float>{0, 2, 5, 8, 11}));
    EXPECT_EQ(r.word(), "Rank");
    // k = 4, span 2: SE = √(2·(4·2 + 1)/12) = 1.2247; Rank(D) − Rank(C) = 3.
    const PairComparison& spanTwo = r.pairs[2];
    EXPECT_EQ(spanTwo.span, 2);
    EXPECT_NEAR(spanTwo.q, 3 / 1.2247449, 1e-5);
}

TEST(HomogeneousSubsetLines, ShortLabelsAsHeadsLongOnesAsNumbersWithALegend) {
    const NewmanKeulsResult shortLabels = NewmanKeuls(Means({30, 10, 20}, {"A", "B", "C"}));
    const std::vector<std::string> lines = HomogeneousSubsetLines(shortLabels, {"", "G=A", "G=B", "G=C"});
    EXPECT_EQ(lines[0], "Homogeneous Populations, groups ranked ");
    EXPECT_EQ(lines[2], "               Gp Gp Gp");
    EXPECT_EQ(lines[3], "               B  C  A ");
    EXPECT_EQ(lines[4], "Population  1  ---      ");

    const NewmanKeulsResult longLabels = NewmanKeuls(Means({30, 10, 20}, {"A", "B", "ABC"}));
    ASSERT_TRUE(longLabels.longLabels);
    const std::vector<std::string> withLegend = HomogeneousSubsetLines(longLabels, {"", "G=A", "G=B", "G=ABC"});
    EXPECT_EQ(withLegend[2], "Gp  1  refers to G=A");
    EXPECT_EQ(withLegend[4], "Gp  3  refers to G=ABC");
    EXPECT_EQ(withLegend[7], "                2  3  1");
}

TEST(NewmanKeuls, TenGroupsListEveryPair) {
    std::vector<float> means;
    std::vector<std::string> labels;
    for (int g = 1; g <= 10; ++g) {
        means.push_back(static_cast<float>(g));
        labels.push_back(std::to_string(g));
    }
    const NewmanKeulsResult r = NewmanKeuls(Means(means, labels, 40, 90));
    EXPECT_EQ(r.pairs.size(), 45u);
    EXPECT_FALSE(r.longLabels);  // "10" is two characters
    // Every cell of the grid is covered by some line.
    for (int col = 1; col <= 10; ++col) {
        bool covered = false;
        for (const auto& line : r.subsetLines) covered = covered || line[col] == "---";
        EXPECT_TRUE(covered) << col;
    }
}

}  // namespace
}  // namespace qv::group_comparison
