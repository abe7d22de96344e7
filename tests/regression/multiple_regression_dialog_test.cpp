// Menu item C on small tables: the two tables against an exact solver, the choice and its errors,
// the pause for five or more variables, the widened columns, the rejections, the prediction form
// and another analysis.
#include <gtest/gtest.h>

#include <cstdio>

#include "regression/multiple_regression.h"
#include "tests/regression/regression_fixture.h"

namespace qv::testing {
namespace {

class MultipleRegressionDialog : public RegressionDialog {
protected:
    // Y, X1, X2 of eight cases (fields 1 to 3), a text field 4.
    void useEightCases() {
        useNumbers({"Y", "X1", "X2", "NAME"}, {{"4.1", "1", "2", "a"}, {"3.9", "2", "1", "b"}, {"9.2", "3", "4", "c"},
                                               {"8.8", "4", "3", "d"}, {"14.1", "5", "6", "e"}, {"13.7", "6", "5", "f"},
                                               {"17.9", "7", "8", "g"}, {"21.3", "8", "9", "h"}});
    }
    ReplayResult run(const std::string& script) { return runRegression(script, regression::RunMultipleRegression); }
};

TEST_F(MultipleRegressionDialog, TablesOfTheEightCases) {
    // Reference: the normal equations and their inverse in exact rational arithmetic (Python
    // fractions): b = 0.51078431, 1.0965686, 1.3009804; se = 0.29988496, 0.16381162, 0.14250262;
    // t = 1.7032675, 6.6940833, 9.1295190; two-sided p of t(5) by the closed form for 5 df:
    // 0.1492, 0.0011, 0.0003. SSR = 272.83525, SSE = 0.73975490, MSR = 136.41762,
    // MSE = 0.14795098, F = 922.04609, R-square = 0.9973, adjusted 0.9962.
    useEightCases();
    const ReplayResult result = run("line 2,3\nline 1\ncolours\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/multiple_tables.txt", true);
    EXPECT_EQ(state.selectedFields, (regression::FieldList{2, 3}));
    EXPECT_EQ(state.dependentField, 1);
}

TEST_F(MultipleRegressionDialog, ChoiceScreenAndItsErrors) {
    // 1,3, and 2,4 end in an invalid item; 4 alone names the text field; the dependent field may
    // not be one of the independent ones nor the text field.
    useEightCases();
    const ReplayResult result = run("line 2,3,\nline 1,4\nscreen\nline 2,,3\nline 3\nline 4\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/multiple_list_errors.txt");
    ExpectGoldenScreen(result.requested(1), "regression/multiple_dependent_errors.txt");
    EXPECT_EQ(state.selectedFields, (regression::FieldList{2, 3}));
}

TEST_F(MultipleRegressionDialog, TwelveNumbersGiveTheMaximumMessageOnceAndKeepTen) {
    useEightCases();
    const ReplayResult result = run("line 2,3,2,3,2,3,2,3,2,3,2,3\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const std::string text = result.finalScreen().text();
    EXPECT_EQ(text.find("MAXIMUM NUMBER OF VARIABLES TO USE IS  10"),
              text.rfind("MAXIMUM NUMBER OF VARIABLES TO USE IS  10")) << text;
    EXPECT_NE(text.find("MAXIMUM NUMBER OF VARIABLES TO USE IS  10\n\n\n\n"), std::string::npos) << text;
    EXPECT_EQ(state.selectedFields.count(), 10);
    EXPECT_TRUE(result.hasEvent("beep"));
}

TEST_F(MultipleRegressionDialog, RejectedFits) {
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"exact fit", {{"3", "1", "0"}, {"5", "2", "0"}, {"8", "3", "1"}, {"10", "4", "1"}, {"14", "5", "3"}}},
        {"fewer cases than columns", {{"3", "1", "2"}, {"5", "2", "1"}, {"8", "3", "7"}}},
        // X1 is orthogonal to X2 and to y about the means, so its coefficient comes out exactly 0.
        {"a slope of exactly 0", {{"3", "1", "1"}, {"-3", "2", "0"}, {"3", "3", "0"}, {"1", "4", "1"}}},
        // X2 = 1.2 X1 in decimal: the elimination leaves the inverse with a negative diagonal.
        {"collinear, no standard error", {{"40", "40", "48"}, {"62", "37", "44.4"}, {"10", "13", "15.6"}, {"52", "35", "42"}}},
    };
    for (const auto& c : cases) {
        useNumbers({"Y", "X1", "X2"}, c.rows);
        const ReplayResult result = run("line 2,3\nline 1\nscreen\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.what << result.err;
        EXPECT_TRUE(result.requested(0).contains("ERROR- There are problems with the data, no solution is possible."))
            << c.what << result.requested(0).text();
        EXPECT_FALSE(result.finalScreen().contains("Analysis of Variance")) << c.what;
    }
}

TEST_F(MultipleRegressionDialog, FiveVariablesPauseAndTheLayoutStays) {
    // Six columns of twelve cases; the same analysis with five variables pauses once for Enter
    // between R-Square and the variance table, which then stands two rows below R-Square.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 12; ++i) {
        std::vector<std::string> row = {std::to_string(3 * i + (i * i) % 7)};
        for (int j = 1; j <= 5; ++j) row.push_back(std::to_string((i * (j + 3) + j * j) % 11 + (i == j ? 4 : 0)));
        rows.push_back(row);
    }
    useNumbers({"Y", "A", "B", "C", "D", "E"}, rows);
    const ReplayResult result = run("line 2,3,4,5,6\nline 1\nscreen\nline\nscreen\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& paused = result.requested(0);
    EXPECT_EQ(paused.row(12).rfind("R-Square = ", 0), 0u) << paused.text();
    EXPECT_EQ(paused.row(14), "Press Enter");
    const Screen& after = result.requested(1);
    EXPECT_EQ(after.row(12).rfind("R-Square = ", 0), 0u) << after.text();
    EXPECT_EQ(after.row(13), "");
    EXPECT_EQ(after.row(14), "Analysis of Variance to Test Regression Relation");
    EXPECT_EQ(after.row(15), "");
    EXPECT_EQ(after.row(16).rfind("Source", 0), 0u);
}

TEST_F(MultipleRegressionDialog, TheLowPValueNoteEndsItsLineWithSevenVariables) {
    // Seven variables fill the screen down to the total row on row 23: the note's empty line is
    // row 24 and the note row 25. Its line break scrolls the screen, so the question that follows
    // on row 25 leaves the whole note on row 24.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 15; ++i) {
        std::vector<std::string> row(1);
        int y = i % 3;
        for (int j = 1; j <= 7; ++j) {
            const int x = (i * (j + 2) + j * j) % 13 + (i == j ? 3 : 0);
            y += j * x;
            row.push_back(std::to_string(x));
        }
        row[0] = std::to_string(y);
        rows.push_back(row);
    }
    useNumbers({"Y", "A", "B", "C", "D", "E", "F", "G"}, rows);
    const ReplayResult result = run("line 2,3,4,5,6,7,8\nline 1\nline\ncolours\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& s = result.requested(0);
    const std::string note = "A low p-value suggests dependent var. Y is related to ind. vars.";
    EXPECT_EQ(s.row(24), note) << s.text();
    EXPECT_EQ(s.row(25), "Do you want to plot residuals (y/N):") << s.text();
    EXPECT_EQ(s.attribute(24, 1), 0x70);
    EXPECT_EQ(s.attribute(25, 1), 0x07);
}

TEST_F(MultipleRegressionDialog, WidenedColumns) {
    // An intercept above a million widens every coefficient to width 12; SSR above a million
    // widens the sums and the mean squares (F keeps width 8).
    useNumbers({"Y", "X"}, {{"2005000", "1"}, {"2010200", "2"}, {"2014900", "3"}, {"2020100", "4"}, {"2025000", "5"},
                            {"2029800", "6"}});
    const ReplayResult result = run("line 2\nline 1\nscreen\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/multiple_widened.txt");
}

TEST_F(MultipleRegressionDialog, AdjustedRSquareBelowZeroIsLeftOut) {
    // R-square 0.0060 on 6 cases: adjusted 0.0060 - 0.9940 / 4 < 0. SSE above a million with the
    // narrow width takes the exponent form.
    useNumbers({"Y", "X"}, {{"2000000", "1"}, {"2001000", "2"}, {"1999000", "3"}, {"2003000", "4"}, {"1998000", "5"},
                            {"2000500", "6"}});
    const ReplayResult result = run("line 2\nline 1\nscreen\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/multiple_small_r_square.txt");
}

TEST_F(MultipleRegressionDialog, PredictionFormAndAnotherAnalysis) {
    // The first round with Enter on every field predicts the intercept (0.5107843); the second
    // keeps 3 for X1 and takes 4 for X2: 0.5107843 + 1.0965686 * 3 + 1.3009804 * 4 = 9.0044118.
    // Then "x" starts another analysis, and N ends it.
    useEightCases();
    const ReplayResult result = run(
        "line 2,3\nline 1\nline\n"
        "line y\nline\nline\nscreen\nline y\nline 3\nline 4\nscreen\nline n\n"
        "line x\nscreen\nline 2\nline 1\nline\nline\nline N\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/multiple_prediction_defaults.txt");
    EXPECT_TRUE(result.requested(1).contains("Predicted Y for these values =  9.004412")) << result.requested(1).text();
    EXPECT_TRUE(result.requested(1).contains("X1( 0 ):3"));
    EXPECT_TRUE(result.requested(2).contains("Multiple linear regression"));
    EXPECT_EQ(state.selectedFields, (regression::FieldList{2}));
}

TEST_F(MultipleRegressionDialog, NumbersBeyondTheirRangeAreRefusedWhereTyped) {
    useEightCases();
    for (const char* answer : {"1E40", "1E400", "-1E40", "99999"}) {
        // In the list a piece beyond 16 bits is passed over; as the dependent variable a number
        // beyond its range is "ERROR IN SELECTION, TRY AGAIN" and the question again.
        const ReplayResult r = run(std::string("line 99999,2,3\nline ") + answer + "\nline 1\nline\nline\nline N\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        EXPECT_EQ(state.selectedFields, (regression::FieldList{2, 3})) << answer;
        EXPECT_EQ(state.dependentField, 1) << answer;
    }
    for (const char* answer : {"1E40", "1E400", "-1E40"}) {
        // A value to predict with beyond the single range: a beep and the same value asked again;
        // then 3 and 4 give the prediction of the test above.
        const ReplayResult r =
            run(std::string("line 2,3\nline 1\nline\nline y\nline ") + answer + "\nline 3\nline 4\nscreen\nline n\nline N\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << answer;
        EXPECT_TRUE(r.requested(0).contains("Predicted Y for these values =  9.004412")) << r.requested(0).text();
    }
    for (const char* answer : {"3E38", "-3E38"}) {
        // A value within the single range whose prediction is not (1.30 times 3E38 for X2): refused
        // the same way.
        const ReplayResult r =
            run(std::string("line 2,3\nline 1\nline\nline y\nline 3\nline ") + answer + "\nline 4\nscreen\nline n\nline N\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << answer;
        EXPECT_TRUE(r.requested(0).contains("Predicted Y for these values =  9.004412")) << r.requested(0).text();
    }
}

TEST_F(MultipleRegressionDialog, EmptyAnswersCancel) {
    useEightCases();
    for (const char* script : {"line\n", "line 2,3\nline\n"}) {
        const ReplayResult result = run(script);
        EXPECT_EQ(result.status, ReplayStatus::Ended) << script;
        EXPECT_FALSE(result.finalScreen().contains("Reading data...")) << script;
    }
}

TEST_F(MultipleRegressionDialog, MissingDependentValueDropsTheCase) {
    // Y's code 0 drops the case; without definitions a 0 is an ordinary value.
    const std::vector<std::vector<std::string>> rows = {{"4", "1", "2"}, {"0", "2", "1"}, {"9", "3", "4"},
                                                        {"8", "4", "3"}, {"14.5", "5", "6"}, {"13", "6", "5"}};
    for (const std::string mv : {"Y: 0\r\n", ""}) {
        useNumbers({"Y", "X1", "X2"}, rows, mv);
        const ReplayResult result = run("line 2,3\nline 1\nscreen\nline\nline\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
        EXPECT_TRUE(result.requested(0).contains(mv.empty() ? " 6  cases." : " 5  cases.")) << result.requested(0).text();
    }
}

TEST_F(MultipleRegressionDialog, OffsetValuesAreFittedNotRejected) {
    // The 50 cases of the least-squares offset test (y = 716824 + (i mod 7) / 1000 + 3 i / 10000
    // on x = i): the raw sums give a total sum of squares of -0.023 and the fit was rejected as
    // explaining nothing. From the deviations (exact rationals): b = 0.0003, R-square 0.8242,
    // SSR 0.00093712, SSE 0.00019992 on 48 df.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 50; ++i) {
        char y[32];
        std::snprintf(y, sizeof y, "%.4f", 716824 + (i % 7) / 1000.0 + 3 * i / 10000.0);
        rows.push_back({y, std::to_string(i)});
    }
    useNumbers({"Y", "X"}, rows, "", 14);
    const ReplayResult result = run("line 2\nline 1\nscreen\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& screen = result.requested(0);
    EXPECT_TRUE(screen.contains("R-Square = 0.8242")) << screen.text();
    EXPECT_TRUE(screen.contains("X             0.0003000")) << screen.text();
    EXPECT_TRUE(screen.contains("Regression    0.0009371")) << screen.text();
    EXPECT_TRUE(screen.contains("Error         0.0001999        48")) << screen.text();
}

TEST_F(MultipleRegressionDialog, CaseLimit) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 401; ++i) rows.push_back({std::to_string((i * 13) % 29), std::to_string(i % 17)});
    useNumbers({"Y", "X"}, rows);
    const ReplayResult result = run("line 2\nline 1\nscreen\nline\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(0).contains(" 400  cases.")) << result.requested(0).text();
    // The records used stand on the line under the count (that line is long already).
    EXPECT_EQ(result.requested(0).row(2), "first 400 of 401 records used") << result.requested(0).text();
    EXPECT_TRUE(result.hasEvent("silence 3 s"));
}

}  // namespace
}  // namespace qv::testing
