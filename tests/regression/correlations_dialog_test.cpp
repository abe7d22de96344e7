// Menu item D on small tables: the coefficients against values worked by hand, the choice and
// its errors, the missing values of a third field, the case limit, and the results that have no
// coefficient or no t test.
#include <gtest/gtest.h>

#include <cstdio>

#include "regression/correlations.h"
#include "tests/regression/regression_fixture.h"

namespace qv::testing {
namespace {

class CorrelationsDialog : public RegressionDialog {
protected:
    ReplayResult run(const std::string& script) { return runRegression(script, regression::RunCorrelations); }
};

TEST_F(CorrelationsDialog, CoefficientsOfTheHandExample) {
    // x = 1..5, y = 2, 4, 5, 4, 5: r = 6 / sqrt(60) = 0.7746, R-square 0.6, t = sqrt(4.5) = 2.12132
    // with 3 df, p = 0.124 (closed form for 3 df); Spearman from the mid-ranks of y
    // (1, 2.5, 4.5, 2.5, 4.5): 7 / sqrt(90) = 0.7379.
    useNumbers({"X", "NAME", "Y"}, {{"1", "a", "2"}, {"2", "b", "4"}, {"3", "c", "5"}, {"4", "d", "4"}, {"5", "e", "5"}});
    const ReplayResult result = run("line 1,3\ncolours\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/correlations.txt", true);
}

TEST_F(CorrelationsDialog, ChoiceErrors) {
    // One valid field is below the minimum; a text field as the last item and a blank are errors.
    useNumbers({"X", "NAME", "Y"}, {{"1", "a", "2"}, {"2", "b", "4"}, {"3", "c", "5"}});
    const ReplayResult result = run("line 1\nline 1,2\nline 1, 3\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/correlations_choice_errors.txt");
    EXPECT_TRUE(result.hasEvent("beep"));
}

TEST_F(CorrelationsDialog, ThirdFieldDropsCasesButIsNotCorrelated) {
    // Z's code 0 drops the second and fourth cases; x and y of the other three: x = 1, 3, 5 and
    // y = 1, 2, 4: r = 6 / sqrt(8 * 4.6667) = 0.98198, shown as 0.98; Spearman 1.
    useNumbers({"X", "Y", "Z"}, {{"1", "1", "1"}, {"2", "9", "0"}, {"3", "2", "1"}, {"4", "0", "0"}, {"5", "4", "1"}},
               "Z: 0\r\n");
    const ReplayResult result = run("line 1,2,3\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& screen = result.requested(0);
    EXPECT_TRUE(screen.contains("Variables used are:X and Y")) << screen.text();
    EXPECT_TRUE(screen.contains(" 3  data points used in the calculation."));
    EXPECT_TRUE(screen.contains("Pearson's Rho (Correlations Coefficient) =  0.98  R-Square=  0.96")) << screen.text();
    EXPECT_TRUE(screen.contains("Spearman's Rank Correlation Coefficient =   1.00"));
}

TEST_F(CorrelationsDialog, ResultsWithoutACoefficientOrWithoutATest) {
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        const char* line;
        const char* spearman;
    } cases[] = {
        // Spearman's coefficient of a constant field, or of no case, is not defined: a line says so
        // (it used to print 0).
        {"no case", {}, "Pearson's Rho is not defined: no data points were read.",
         "Spearman's coefficient cannot be computed: fewer than 2 data points."},
        {"x constant", {{"4", "1"}, {"4", "2"}, {"4", "3"}},
         "Pearson's Rho is not defined: X does not vary.",
         "Spearman's coefficient cannot be computed: X does not vary."},
        {"y constant", {{"1", "7"}, {"2", "7"}, {"3", "7"}},
         "Pearson's Rho is not defined: Y does not vary.",
         "Spearman's coefficient cannot be computed: Y does not vary."},
        {"two cases", {{"1", "5"}, {"2", "3"}}, "t cannot be computed: 2 data points leave no degrees of freedom.",
         "Spearman's Rank Correlation Coefficient =  -1.00"},
        {"perfect", {{"1", "3"}, {"2", "5"}, {"3", "7"}, {"4", "9"}},
         "t cannot be computed: the correlation is perfect, so there is no standard error.",
         "Spearman's Rank Correlation Coefficient =   1.00"},
    };
    for (const auto& c : cases) {
        useNumbers({"X", "Y"}, c.rows);
        const ReplayResult result = run("line 1,2\nscreen\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.what << result.err;
        const Screen& screen = result.requested(0);
        EXPECT_TRUE(screen.contains(c.line)) << c.what << screen.text();
        EXPECT_TRUE(screen.contains(c.spearman)) << c.what << screen.text();
        for (int row = 1; row <= 25; ++row) EXPECT_NE(screen.row(row).rfind("t = ", 0), 0u) << c.what;
        EXPECT_FALSE(screen.contains("nan")) << c.what;
        EXPECT_FALSE(screen.contains("inf")) << c.what;
    }
}

TEST_F(CorrelationsDialog, AFieldTwiceIsCorrelatedWithItselfAndEnterCancels) {
    // 3,3 gives the list 3, 3: the field against itself, a perfect correlation.
    useNumbers({"X", "NAME", "Y"}, {{"1", "a", "2"}, {"2", "b", "4"}, {"3", "c", "5"}});
    const ReplayResult same = run("line 3,3\nscreen\nline\n");
    ASSERT_EQ(same.status, ReplayStatus::Ended) << same.err;
    EXPECT_TRUE(same.requested(0).contains("Variables used are:Y and Y")) << same.requested(0).text();
    EXPECT_TRUE(same.requested(0).contains("Pearson's Rho (Correlations Coefficient) =  1.00  R-Square=  1.00"));
    EXPECT_TRUE(same.requested(0).contains("t cannot be computed: the correlation is perfect"));

    const ReplayResult cancelled = run("line\n");
    EXPECT_EQ(cancelled.status, ReplayStatus::Ended) << cancelled.err;
    EXPECT_FALSE(cancelled.finalScreen().contains("data points used"));
}

TEST_F(CorrelationsDialog, CaseLimitAndTies) {
    // 401 usable cases: the first 400 are used, after the message. x = i mod 7 against y = i mod 5
    // ties in both columns.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 401; ++i) rows.push_back({std::to_string(i % 7), std::to_string(i % 5)});
    useNumbers({"X", "Y"}, rows);
    const ReplayResult result = run("screen\nline 1,2\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(1).contains(" 400  data points used in the calculation. (first 400 of 401 records used)"))
        << result.requested(1).text();
    EXPECT_TRUE(result.hasEvent("silence 3 s"));
}

TEST_F(CorrelationsDialog, OffsetValuesGetTheirAccurateCoefficient) {
    // The table of PearsonPair's offset case: r = 0.85 and R-square 0.72 (exact rationals), where
    // the cancelled sums give 0.86 and 0.74.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 100; ++i) {
        const int k = 37 * i % 11;
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.4f", 1000000 + 0.0625 * k);
        std::snprintf(y, sizeof y, "%.1f", 2 + 0.3 * k + 0.4 * (7 * i % 5));
        rows.push_back({x, y});
    }
    useNumbers({"X", "Y"}, rows, "", 14);
    const ReplayResult result = run("line 1,2\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(0).contains("Pearson's Rho (Correlations Coefficient) =  0.85  R-Square=  0.72"))
        << result.requested(0).text();
    EXPECT_TRUE(result.requested(0).contains("t =  15.97612  with  98  degrees of freedom."));
}

}  // namespace
}  // namespace qv::testing
