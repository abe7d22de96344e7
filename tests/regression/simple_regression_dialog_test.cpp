// Menu item B on small tables: the results against values worked by hand, the choice and its
// errors, the rejected fits, missing values, the case limit and the prediction table.
#include <gtest/gtest.h>

#include <cstdio>

#include "regression/simple_regression.h"
#include "tests/regression/regression_fixture.h"

namespace qv::testing {
namespace {

class SimpleRegressionDialog : public RegressionDialog {
protected:
    // x = 1..5, y = 2, 4, 5, 4, 5 (fields 1 and 4; field 2 is text, field 3 another number).
    void useHandExample() {
        useNumbers({"X", "NAME", "W", "Y"}, {{"1", "a", "7", "2"}, {"2", "b", "7", "4"}, {"3", "c", "7", "5"},
                                              {"4", "d", "7", "4"}, {"5", "e", "7", "5"}});
    }
    ReplayResult run(const std::string& script) { return runRegression(script, regression::RunSimpleRegression); }
};

TEST_F(SimpleRegressionDialog, ResultsOfTheHandExample) {
    // By hand: Sxx = 10, Syy = 6, Sxy = 6 about the means 3 and 4; b = 0.6, a = 2.2;
    // SSR = 3.6 (MSR 3.6), SSE = 2.4 (MSE 0.8 on 3 df); r = 6 / sqrt(60) = 0.7746, R-square 0.6;
    // sd x = sqrt(2.5) = 1.581, sd y = sqrt(1.5) = 1.225; t = sqrt(F) = sqrt(4.5) = 2.12 and the
    // two-sided p of t(3) = 2.1213 is 1 - (2/pi)(atan(t/sqrt 3) + (t/sqrt 3)/(1 + t^2/3)) = 0.124.
    useHandExample();
    const ReplayResult result = run("line 1\nline 3.5\ncolours\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/simple_results.txt", true);
    EXPECT_FLOAT_EQ(state.intercept, 2.2f);
    EXPECT_FLOAT_EQ(state.slope, 0.6f);
}

TEST_F(SimpleRegressionDialog, ChoiceScreenAndItsErrors) {
    // 2.5 names field 2 (text), 3.5 field 4; the same field twice, a number beyond the fields and
    // a text field are refused and both questions are asked again.
    useHandExample();
    const ReplayResult result = run("line 2.5\nline 1\nline 1\nline 9\nscreen\nline 1\nline 3.5\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/simple_choice_errors.txt");
    EXPECT_EQ(state.selectedFields, (regression::FieldList{1, 4}));
}

TEST_F(SimpleRegressionDialog, EmptyAnswersCancel) {
    useHandExample();
    for (const char* script : {"line\n", "line 1\nline\n"}) {
        const ReplayResult result = run(script);
        EXPECT_EQ(result.status, ReplayStatus::Ended) << script;
        EXPECT_FALSE(result.finalScreen().contains("data points")) << script;
    }
}

TEST_F(SimpleRegressionDialog, RejectedFitsPrintNoResults) {
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"perfectly linear", {{"1", "5"}, {"2", "8"}, {"3", "11"}, {"4", "14"}, {"5", "17"}}},
        {"two cases", {{"1", "5"}, {"2", "7"}}},
        {"constant y", {{"1", "4"}, {"2", "4"}, {"3", "4"}}},
        {"constant x", {{"2", "1"}, {"2", "3"}, {"2", "4"}}},
        {"no case", {}},
    };
    for (const auto& c : cases) {
        useNumbers({"X", "Y"}, c.rows);
        const ReplayResult result = run("line 1\nline 2\nscreen\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.what << result.err;
        const Screen& screen = result.requested(0);
        EXPECT_TRUE(screen.contains("ERROR- There are problems with the data, no solution is possible.")) << c.what;
        EXPECT_TRUE(screen.contains("This could be due to sparseness, multicollinearity, zero variance, etc.")) << c.what;
        EXPECT_TRUE(screen.contains("Press Enter to continue:")) << c.what;
        EXPECT_FALSE(result.finalScreen().contains("Simple Linear Regression Procedure")) << c.what;
        EXPECT_TRUE(result.hasEvent("beep")) << c.what;
    }
}

TEST_F(SimpleRegressionDialog, MissingValuesPerFieldAndDeletedRecords) {
    // Y's code 9 drops the case whatever X holds; X has no code, so an X of 0 is a value, while an
    // entirely blank X is the table's empty value and drops its case (it used to read as 0); a
    // deleted record is not read.
    useNumbers({"X", "Y"}, {{"1", "2"}, {"0", "3"}, {"", "5"}, {"4", "9"}, {"*", "5", "7"}, {"6", "9.0"}, {"7", "4"}},
               "Y: 9\r\n");
    const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(0).contains(" 3  data points used in the calculation.")) << result.requested(0).text();
}

TEST_F(SimpleRegressionDialog, CaseLimit) {
    // The limit message stays through the error tone and a silence (no beep), and the count of
    // cases says how much of the table was read: with a blank Y in record 3, the 2500th case is
    // record 2501. When that is the last record, the whole table was used and nothing is added.
    for (const int records : {2501, 2600}) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= records; ++i) rows.push_back({std::to_string(i % 97), i == 3 ? "" : std::to_string((i * 7) % 101 + i % 97)});
        useNumbers({"X", "Y"}, rows);
        const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
        const std::string count = records == 2501 ? " 2500  data points used in the calculation."
                                                  : " 2500  data points used in the calculation. (first 2501 of " +
                                                        std::to_string(records) + " records used)";
        EXPECT_TRUE(result.requested(0).contains(count)) << records << result.requested(0).text();
        EXPECT_EQ(result.requested(0).contains("records used"), records != 2501) << records;
        EXPECT_EQ(state.caseCount, 2500);
        EXPECT_TRUE(result.hasEvent("silence 3 s")) << records;
        EXPECT_FALSE(result.hasEvent("beep")) << records;
    }
}

TEST_F(SimpleRegressionDialog, LimitMessageBeforeTheFit) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 2500; ++i) rows.push_back({"3", "1"});  // constant: the fit is rejected after the message
    useNumbers({"X", "Y"}, rows);
    const ReplayResult result = run("line 1\nline 2\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(0).contains("MAXIMUM NUMBER OF CASES IS  2500")) << result.requested(0).text();
}

TEST_F(SimpleRegressionDialog, NegativeSlope) {
    // x = 1..4, y = 9, 8.5, 7, 6.5. By hand: Sxx = 5, Syy = 4.25, Sxy = -4.5 about the means;
    // b = -0.9, a = 10; r = -4.5 / sqrt(21.25) = -0.9762, R-square 0.9529; SSR = 4.05, MSE = 0.1,
    // F = 40.5, t = 6.36 printed without its sign; p of t(2) is 1 - t / sqrt(2 + t^2) = 0.024.
    useNumbers({"X", "Y"}, {{"1", "9"}, {"2", "8.5"}, {"3", "7"}, {"4", "6.5"}});
    const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& screen = result.requested(0);
    EXPECT_TRUE(screen.contains("Pearson's rho (Correlation Coefficient)=  -0.9762        R-Square= 0.9529")) << screen.text();
    EXPECT_TRUE(screen.contains("Y =  10  + -.9 * X")) << screen.text();
    EXPECT_TRUE(screen.contains("t =    6.36   with     2 degrees of freedom    p = 0.024")) << screen.text();
    EXPECT_TRUE(screen.contains("A low p-value implies that the data has a significant linear trend."));
}

TEST_F(SimpleRegressionDialog, PlotAnswerGoesOnToThePredictions) {
    useHandExample();
    // The plot with its defaults, Esc, no residuals.
    const ReplayResult result = run("line 1\nline 4\nline y\nline\nline\nline\nline\nkey Esc\nline\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(0).contains("Do you want to predict one or more values (y/N):"));
}

TEST_F(SimpleRegressionDialog, PredictionTable) {
    // a = 2.2, b = 0.6: x = 10 gives 8.2; the range 140,100 is shown as 100 to 140 and walked with
    // the default increment 4 in 11 rows, 100 giving 62.2 and 140 giving 86.2.
    useHandExample();
    const ReplayResult result = run(
        "line 1\nline 4\nline\n"
        "line y\nline 10\nscreen\nline\n"
        "line Y\nline 140,100\nline\nscreen\nline\n"
        "line n\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.requested(0), "regression/prediction_single.txt");
    ExpectGoldenScreen(result.requested(1), "regression/prediction_range.txt");
}

TEST_F(SimpleRegressionDialog, PredictionIncrementMustWalkTheRange) {
    // An increment of 0 or below on a range wider than one value beeps and is asked again; a range
    // of one value gives one row with its default increment of 0.
    useHandExample();
    const ReplayResult result = run(
        "line 1\nline 4\nline\n"
        "line y\nline 1,3\nline 0\nline -1\nline 1\nscreen\nline\n"
        "line y\nline 5,5\nline\nscreen\nline\n"
        "line\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& walked = result.requested(0);
    EXPECT_TRUE(walked.contains("Enter an increment to use ( .2  default):0")) << walked.text();
    EXPECT_TRUE(walked.contains("Enter an increment to use ( .2  default):-1"));
    EXPECT_TRUE(walked.contains(" 3             4")) << walked.text();
    int beeps = 0;
    for (const std::string& event : result.events) beeps += event.rfind("beep", 0) == 0;
    EXPECT_EQ(beeps, 2);
    const Screen& single = result.requested(1);
    EXPECT_TRUE(single.contains("Enter an increment to use ( 0  default):")) << single.text();
    EXPECT_TRUE(single.contains(" 5             5.2")) << single.text();
    EXPECT_TRUE(single.contains("Press Enter"));
}

TEST_F(SimpleRegressionDialog, NumbersBeyondTheirRangeAreRefusedWhereTyped) {
    useHandExample();
    for (const char* answer : {"1E40", "1E400", "-1E40", "99999"}) {
        const std::string bad = std::string("line ") + answer + "\n";
        // As a field number: "ERROR IN SELECTION, TRY AGAIN" and the choice again.
        for (const std::string& choice : {bad + "line 1\nline 4\n", "line 1\n" + bad + "line 1\nline 4\n"}) {
            const ReplayResult r = run(choice + "line\nline\n");
            ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
            EXPECT_EQ(state.selectedFields, (regression::FieldList{1, 4})) << answer;
        }
    }
    // As a value to predict for, or an increment, beyond the single range: a beep and the question
    // again; then x = 10 gives 8.2 and the range 1,3 with the increment 1 its three rows.
    for (const char* answer : {"1E40", "1E400", "-1E40"}) {
        const std::string bad = std::string("line ") + answer + "\n";
        for (const std::string& range : {bad + "line 10\n", "line 1," + std::string(answer) + "\nline 10\n"}) {
            const ReplayResult r = run("line 1\nline 4\nline\nline y\n" + range + "screen\nline\nline\n");
            ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
            EXPECT_TRUE(r.hasEvent("beep")) << answer;
            EXPECT_TRUE(r.requested(0).contains(" 10            8.2")) << range << r.requested(0).text();
        }
        const ReplayResult r =
            run("line 1\nline 4\nline\nline y\nline 1,3\n" + bad + "line 1\nscreen\nline\nline\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << answer;
        EXPECT_TRUE(r.requested(0).contains(" 3             4")) << r.requested(0).text();
    }
}

TEST_F(SimpleRegressionDialog, ABlankValueIsMissing) {
    // The hand example and a sixth record whose Y is blank: read as 0 it would pull R-square down
    // to 0.0029; as a missing value the five cases keep R-square 0.6 (worked above).
    useNumbers({"X", "Y"}, {{"1", "2"}, {"2", "4"}, {"3", "5"}, {"4", "4"}, {"5", "5"}, {"6", "   "}});
    const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& screen = result.requested(0);
    EXPECT_TRUE(screen.contains(" 5  data points used in the calculation.")) << screen.text();
    EXPECT_TRUE(screen.contains("R-Square= 0.6000")) << screen.text();
}

TEST_F(SimpleRegressionDialog, OffsetValuesGetTheirAccurateSpread) {
    // Values whose single-precision sums of squares cancel. The references are the two-pass sums
    // of the values as held (single precision), worked exactly in rationals:
    // x = 1000000 + (0, 1200, 350, 2100, 1780, 640, 2950, 1410, 230, 1875): mean 1001253.5,
    //   corrected sum 8097002.5 (shown to the 7 digits of single precision), s.d. 948.508 (the
//   single sums give 9437184 and 1024);
    // x = the years 1990..2020: corrected sum 2480, s.d. 9.092 (the single sums give 2464, 9.063).
    // Y (ordinary values) and the fit keep their digits.
    const struct {
        const char* what;
        std::vector<std::string> x;
        const char* line;
    } cases[] = {
        {"offset", {"1000000", "1001200", "1000350", "1002100", "1001780", "1000640", "1002950", "1001410", "1000230",
                    "1001875"},
         "S.D. X =   948.508    CORR XSS =  8097003.00"},
        {"years", {}, "MEAN X =  2005.000    S.D. X =     9.092    CORR XSS =     2480.00"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> x = c.x;
        if (x.empty()) {
            for (int year = 1990; year <= 2020; ++year) x.push_back(std::to_string(year));
        }
        std::vector<std::vector<std::string>> rows;
        for (size_t i = 0; i < x.size(); ++i) rows.push_back({x[i], std::to_string(i + i * 7 % 5)});
        useNumbers({"X", "Y"}, rows);
        const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.what << result.err;
        EXPECT_TRUE(result.requested(0).contains(c.line)) << c.what << result.requested(0).text();
    }
}

TEST_F(SimpleRegressionDialog, LargeValuesAndSlopesDoNotEndTheAnalysis) {
    // Legal values whose squares or sums leave the single range, and a slope beyond it: the
    // results are printed and the dialog goes on to its questions.
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        const char* shown;
    } cases[] = {
        {"19-digit integers", {{"1234567890123456789", "2"}, {"2234567890123456789", "4"}, {"3234567890123456789", "5"},
                               {"4234567890123456789", "4"}, {"5234567890123456789", "5"}},
         "R-Square= 0.6000"},
        {"near 1E37", {{"1E37", "2"}, {"2E37", "4"}, {"3E37", "5"}, {"4E37", "4"}, {"5E37", "5"}}, "R-Square= 0.6000"},
        {"y near 1E37", {{"1", "2E37"}, {"2", "4E37"}, {"3", "5E37"}, {"4", "4E37"}, {"5", "5E37"}}, "R-Square= 0.6000"},
        {"slope beyond the single range", {{"1E-20", "2E20"}, {"2E-20", "4E20"}, {"3E-20", "5E20"}, {"4E-20", "4E20"},
                                           {"5E-20", "5E20"}},
         "No plot or predicted values: the equation is beyond the single-precision range."},
    };
    for (const auto& c : cases) {
        useNumbers({"X", "Y"}, c.rows, "", 20);
        const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.what << result.err;
        EXPECT_TRUE(result.requested(0).contains(c.shown)) << c.what << result.requested(0).text();
        EXPECT_TRUE(result.requested(0).contains("t =    2.12   with     3 degrees of freedom    p = 0.124"))
            << c.what << result.requested(0).text();
    }
}

TEST_F(SimpleRegressionDialog, PValueBeyondTheCapIsTheExactTail) {
    // 1002 cases: x = i mod 50, y = (7919 i mod 101) + 0.068 x. The fit gives F = 2.90798 on
    // (1, 1000) degrees of freedom; the regularized incomplete beta I(1000/(1000 + F); 500, 1/2)
    // (mpmath.betainc) gives p = 0.08845, where the capped (1, 500) gives 0.08876.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 1002; ++i) {
        const int x = i % 50;
        char y[32];
        std::snprintf(y, sizeof y, "%.3f", (7919 * i) % 101 + 0.068 * x);
        rows.push_back({std::to_string(x), y});
    }
    useNumbers({"X", "Y"}, rows);
    const ReplayResult result = run("line 1\nline 2\nscreen\nline\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.requested(0).contains("with   %1000 degrees of freedom    p = 0.088")) << result.requested(0).text();
}

TEST_F(SimpleRegressionDialog, PredictionsBeyondTheSingleRangeAreRefused) {
    // y = 2.1, 3.9, 6.2, 7.8, 10.1 on x = 1..5: a = 0.05, b = 1.99. The value 3E38 would predict
    // beyond the single range and the range -3E38,3E38 is wider than it: each beeps and is asked
    // again, and x = 10 then gives 19.95.
    useNumbers({"X", "Y"}, {{"1", "2.1"}, {"2", "3.9"}, {"3", "6.2"}, {"4", "7.8"}, {"5", "10.1"}});
    for (const char* answer : {"3E38", "-3E38,3E38", "1,3E38"}) {
        const ReplayResult r =
            run("line 1\nline 2\nline\nline y\nline " + std::string(answer) + "\nline 10\nscreen\nline\nline\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << answer;
        EXPECT_TRUE(r.requested(0).contains(" 10            19.95")) << answer << r.requested(0).text();
    }
}

}  // namespace
}  // namespace qv::testing
