// The single-sample t-test dialog on small tables and typed figures. Expected values by hand:
// SCORE 4, 6, 5, 7, 8: mean 6, s = √2.5 = 1.581; against 5, t = √5 / 1.581 = 1.41 with 4 df, p 0.230
// (Boost.Math students_t).
#include <gtest/gtest.h>

#include "group_comparison/single_sample_test.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class SingleSampleDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        useTable("SCORES.DBF",
                 DbfBytes({{"NAME", 'C', 6}, {"SCORE", 'N', 5, 1}},
                          {{false, {"a", "4.0"}},
                           {false, {"b", "6.0"}},
                           {true, {"gone", "100.0"}},  // deleted: neither a case nor missing
                           {false, {"c", "99"}},       // missing by its code
                           {false, {"d", "5.0"}},
                           {false, {"e", "7.0"}},
                           {false, {"f", "8.0"}}}),
                 "SCORE: 99\r\n");
    }
    ReplayResult runTest(const std::string& script) {
        return runDialog(shell::ProgramId::GroupComparison, script,
                         [&](shell::Session& s) { group_comparison::RunSingleSampleTest(s); });
    }
};

TEST_F(SingleSampleDialog, FromTheDatabase) {
    const ReplayResult r = runTest("line d\nline 2\nline 5\ncolours\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/single_sample_database.txt", true);
}

TEST_F(SingleSampleDialog, ATitleLongerThanItsRowFillsTheRowItEndsOn) {
    // 94 characters: row 2 holds the last 14 and blanks to column 80 in the bar colours; the line
    // break then leaves row 3 empty above the rule.
    useTable("archive/spring-term-2026/class-b/SCORES.DBF",
             DbfBytes({{"SCORE", 'N', 5, 1}}, {{false, {"4.0"}}, {false, {"6.0"}}, {false, {"5.0"}}}));
    const ReplayResult r = runTest("line d\nline 1\nline 5\ncolours\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_EQ(s.row(2), "s-b/SCORES.DBF") << s.text();
    EXPECT_EQ(s.attribute(2, 80), 0x70);
    EXPECT_EQ(s.row(3), "");
    EXPECT_EQ(s.row(4).rfind("\u2500", 0), 0u) << s.text();
    EXPECT_EQ(s.row(5), "Mean =     5.000    S.D. =      1.000       N =     3");
}

TEST_F(SingleSampleDialog, FromSummaryFiguresWithTheDefaultMean) {
    // Any answer but D is summary data. (2 − 0)·√25 / 5 = 2 with 24 df: p 0.0569 (Boost.Math), not significant.
    const ReplayResult r = runTest("line x\nline 2\nline 5\nline 25\nline\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_EQ(s.row(1), "Single sample t-test from Summary Data");
    EXPECT_EQ(s.row(5), "Mean =     2.000    S.D. =      5.000       N =    25");
    EXPECT_TRUE(s.contains("Null Hypothesis: Mean(POPULATION) =  0")) << s.text();
    EXPECT_TRUE(s.contains("Calculated t =    2.00 with    24 D.F.   p=   0.057 (2-sided)")) << s.text();
    EXPECT_FALSE(s.contains("A low value of p"));
}

TEST_F(SingleSampleDialog, SummaryFiguresBeyondTheirRangeAreAskedForAgain) {
    // Each answer is beyond what holds it (a single mean, a double S.D. and hypothesis, a 16-bit
    // size): a beep, the same question again, and with 2, 5, 25 and 0 the result above.
    const struct { int question; const char* answer; } cases[] = {
        {0, "1E40"}, {0, "1E400"}, {0, "-1E40"}, {1, "1E400"}, {1, "-1E400"}, {2, "99999"},
        {2, "1E40"}, {2, "1E400"}, {2, "-1E40"}, {2, "32767.5"}, {3, "1E400"}, {3, "-1E400"},
    };
    const char* questions[] = {"Enter the mean (average) for the data:", "Enter the standard deviation for the data:",
                               "Enter the Sample Size for the data:", "Enter hypothesized value of mean (0 default):"};
    const char* good[] = {"2", "5", "25", "0"};
    for (const auto& c : cases) {
        std::string script = "line x\n";
        for (int q = 0; q < 4; ++q) {
            if (q == c.question) script += std::string("line ") + c.answer + "\nscreen\n";
            script += std::string("line ") + good[q] + "\n";
        }
        const ReplayResult r = runTest(script + "screen\nline\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << c.answer << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << c.answer;
        // The refused answer stands and the question is asked again on the next line.
        const std::string refused = r.requested(0).text();
        const std::string question = questions[c.question];
        EXPECT_NE(refused.find(question + c.answer + "\n" + question), std::string::npos) << c.answer << refused;
        const Screen& s = r.requested(1);
        EXPECT_TRUE(s.contains("Calculated t =    2.00 with    24 D.F.   p=   0.057 (2-sided)")) << c.answer << s.text();
    }
}

TEST_F(SingleSampleDialog, EmptyAnswersCancel) {
    for (const char* script : {"line\nline\n", "line\nline 1\nline\n", "line\nline 1\nline 2\nline\n", "line D\nline\n"}) {
        const ReplayResult r = runTest(script);
        EXPECT_EQ(r.status, ReplayStatus::Ended) << script << r.err;
        EXPECT_FALSE(r.finalScreen().contains("Mean =")) << script;
    }
}

TEST_F(SingleSampleDialog, OneCaseHasNoDegreesOfFreedomAndNoT) {
    // This used to print "with 0 D.F. p= 1.000": a t without degrees of freedom has no p, so a line says so in
    // its place and the dialog ends as usual.
    const ReplayResult r = runTest("line\nline 3\nline 2\nline 1\nline 1\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("The t-test cannot be computed: one case leaves no degrees of freedom.")) << s.text();
    EXPECT_FALSE(s.contains("Calculated t")) << s.text();
    EXPECT_EQ(s.row(24), "Press Enter");
}

TEST_F(SingleSampleDialog, OffsetValuesBlanksAndNumbersBeyondTheRangesAreReadSoundly) {
    // 1000.1, 1000.2, 1000.2 as held in single precision have s = 0.05776 (deviations −0.0667, 0.0333, 0.0333
    // from 1000.1667 by hand); Σx² − sum·mean with the single-precision mean fell below 0 and ended the program.
    // The blank field, 1E39 (beyond single precision) and 1E999 (beyond double) are missing values, not cases.
    useTable("OFFSET.DBF", DbfBytes({{"X", 'N', 8, 1}}, {{false, {"1000.1"}},
                                                        {false, {""}},
                                                        {false, {"1000.2"}},
                                                        {false, {"1E39"}},
                                                        {false, {"1E999"}},
                                                        {false, {"1000.2"}}}));
    const ReplayResult r = runTest("line D\nline 1\nline 1000\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_EQ(s.row(5), "Mean =  1000.167    S.D. =      0.058       N =     3") << s.text();
    // (1000.1667 − 1000)·√3 / 0.05776 = 5.00 with 2 df: p 0.0378 (Boost.Math students_t).
    EXPECT_TRUE(s.contains("Calculated t =    5.00 with     2 D.F.   p=   0.038 (2-sided)")) << s.text();
}

TEST_F(SingleSampleDialog, AHypothesisWhoseTLeavesTheRangeIsAskedForAgain) {
    // Mean 1, s = 1E-30, N 4: against 0, t = 2E30 is held; against -1E10, t = 2E40 is not: a beep and the
    // question again.
    const ReplayResult r = runTest("line S\nline 1\nline 1E-30\nline 4\nline -1E10\nline 0\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.hasEvent("beep"));
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("Null Hypothesis: Mean(POPULATION) =  0")) << s.text();
    EXPECT_NE(s.text().find("(0 default):-1E10\nEnter hypothesized value"), std::string::npos) << s.text();
    EXPECT_TRUE(s.contains("Calculated t =%2000000000000000000000000000000.00 with     3 D.F.")) << s.text();
}

TEST_F(SingleSampleDialog, ZeroStandardDeviationOrNoCaseSaysSoAndReturns) {
    for (const char* script : {"line S\nline 3\nline 0\nline 10\nscreen\nline\n", "line S\nline 3\nline 2\nline 0\nscreen\nline\n"}) {
        const ReplayResult r = runTest(script);
        ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
        const Screen& s = r.requested(0);
        EXPECT_TRUE(s.contains("The t-test cannot be computed:")) << s.text();
        EXPECT_FALSE(s.contains("Enter hypothesized")) << s.text();
        EXPECT_TRUE(r.hasEvent("beep"));
    }
}

TEST_F(SingleSampleDialog, StopsAtTheCaseLimitAndSaysHowMuchWasUsed) {
    // Ten blank records first (missing values, not cases), then 4005 values: the 4000th case is record 4010.
    std::vector<DbfRecord> records(10, DbfRecord{false, {""}});
    for (int i = 0; i < 4005; ++i) records.push_back({false, {std::to_string(i % 7)}});
    useTable("BIG.DBF", DbfBytes({{"X", 'N', 3}}, records));
    const ReplayResult r = runTest("line D\nline 1\nline\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("N =  4000")) << s.text();
    EXPECT_EQ(s.row(6), "first 4010 of 4015 records used") << s.text();
    // The limit message is on the screen through the error tone and three seconds of silence, in place of the
    // beep.
    EXPECT_FALSE(r.hasEvent("beep"));
    EXPECT_TRUE(r.hasEvent("silence 3 s"));
}

}  // namespace
}  // namespace qv::testing
