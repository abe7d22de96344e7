// Items B and D on small tables and typed summaries. Expected figures by hand:
// A {1, 2, 3}, B {4, 5, 6}, C {7, 8, 9}: means 2, 5, 8, s 1 each, SS_treat 54, SS_error 6, F 27 with (2, 6) df,
// p 0.001 (Boost.Math fisher_f); Newman-Keuls SE √(2/3·1·0.5) = 0.577, every pair different.
#include <gtest/gtest.h>

#include <cstdio>

#include "group_comparison/independent_groups.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

using group_comparison::ProgramState;

std::vector<DbfRecord> Records(const std::vector<std::pair<std::string, std::string>>& cases) {
    std::vector<DbfRecord> records;
    for (const auto& [group, score] : cases) records.push_back({false, {group, score}});
    return records;
}

class IndependentGroupsDialog : public DialogTest {
protected:
    void useGroups(const std::vector<std::pair<std::string, std::string>>& cases, std::string mv = "") {
        useTable("TRIAL.DBF", DbfBytes({{"GROUP", 'C', 6}, {"SCORE", 'N', 5, 1}}, Records(cases)), std::move(mv));
    }
    ReplayResult runB(const std::string& script) {
        return runDialog(shell::ProgramId::GroupComparison, script,
                         [&](shell::Session& s) { group_comparison::RunIndependentGroups(s, state_); });
    }
    ReplayResult runD(const std::string& script) {
        return runDialog(shell::ProgramId::GroupComparison, script,
                         [&](shell::Session& s) { group_comparison::RunSummaryIndependentGroups(s, state_); });
    }
    ProgramState state_;
};

const std::vector<std::pair<std::string, std::string>> kThreeGroups = {
    {"C", "7"}, {"A", "1"}, {"B", "4"}, {"A", "2"}, {"C", "8"}, {"B", "5"}, {"A", "3"}, {"B", "6"}, {"C", "9"}, {"", "5"}};

TEST_F(IndependentGroupsDialog, ThreeGroupsWithComparisonsPrintedToAFile) {
    useGroups(kThreeGroups);
    const ReplayResult r = runB("line 1\nline 2\ncolours\nline M\nline\nscreen\nline\nline P\nline F\nline OUT.TXT\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/anova_table.txt", true);
    ExpectGoldenScreen(r.requested(1), "group_comparison/anova_newman_keuls.txt");
    ExpectMatchesGolden(readFile("OUT.TXT"), "group_comparison/anova_report.txt");
    // The report shows the means as the listing did, though the comparisons replaced the sums by them.
    EXPECT_NE(readFile("OUT.TXT").find("A: mean= 2 "), std::string::npos);
}

TEST_F(IndependentGroupsDialog, TwoGroupsWithKeysNormalisedAndAPrinterReport) {
    // " a b", "AB" and "ab " are one group AB: {2, 4, 6} (s 2); "x": {1, 2, 3, 4, 5} (s 1.581). By hand:
    // F = 4/2.5 = 1.60 with (2, 4) df, p = 1.8⁻² = 0.3086; pooled variance 3, t = 1/√1.6 = 0.79 with 6 df;
    // t' = 1/√(4/3 + 0.5) = 0.74 with 1.833² / (1.333²/2 + 0.5²/4) = 3.53 → 4 df.
    useGroups({{" a b", "2"}, {"x", "1"}, {"AB", "4"}, {"x", "2"}, {"ab ", "6"}, {"x", "3"}, {"X", "4"}, {"x ", "5"}});
    const ReplayResult r = runB("line 1\nline 2\nline\nscreen\nline p\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/two_groups.txt");
    const std::string printed = readFile("printer.out");
    EXPECT_NE(printed.find("Independent Group Analysis Summary"), std::string::npos);
    EXPECT_NE(printed.find("Unequal variance:Calculated t="), std::string::npos);
    EXPECT_EQ(printed.back(), '\f');
}

TEST_F(IndependentGroupsDialog, LabelsSortAsTextAndMissingCodesCount) {
    useGroups({{"2", "1"}, {"10", "2"}, {"1", "3"}, {"2", "4"}, {"99", "5"}, {"1", "-1"}, {"10", "6"}}, "GROUP: 99\r\nSCORE: -1\r\n");
    const ReplayResult r = runB("line 1\nline 2\nscreen\nline\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_EQ(s.row(1), "Group Means and Standard Deviations   Missing cases removed= 2");
    EXPECT_TRUE(s.row(3).starts_with("1: mean= 3 ")) << s.text();
    EXPECT_TRUE(s.row(4).starts_with("10: mean= 4 ")) << s.text();
    EXPECT_TRUE(s.row(5).starts_with("2: mean= 2.5 ")) << s.text();
}

TEST_F(IndependentGroupsDialog, OnlyTheFirstTenGroupsAreUsed) {
    std::vector<std::pair<std::string, std::string>> cases;
    for (int g = 0; g < 11; ++g) {
        cases.push_back({std::string(1, static_cast<char>('A' + g)), "1"});
        cases.push_back({std::string(1, static_cast<char>('A' + g)), std::to_string(g)});
    }
    useGroups(cases);
    const ReplayResult r = runB("line 1\nline 2\nscreen\nline\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.hasEvent("tone 110 Hz 2.27 ticks")) << r.out;  // the tune of the note
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("J: mean=")) << s.text();
    EXPECT_FALSE(s.contains("K: mean=")) << s.text();
    EXPECT_TRUE(s.contains("Total                143.75     19")) << s.text();
}

TEST_F(IndependentGroupsDialog, TheSameFieldTwiceStartsAgain) {
    useGroups(kThreeGroups);
    // The message stands while the tune's silence lasts; then the dialog starts again with its title.
    const ReplayResult r = runB("line 2\nline 2\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.hasEvent("beep"));
    EXPECT_TRUE(r.hasEvent("silence 6 s"));
    EXPECT_EQ(r.requested(0).row(1), "Independent group t-tests and One-Way Analysis of Variance");
    EXPECT_TRUE(r.requested(0).contains("GROUPING")) << r.requested(0).text();
}

TEST_F(IndependentGroupsDialog, DegenerateDataSayWhatCannotBeComputed) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> cases;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{{"A", "1"}, {"A", "2"}}, "Fewer than two groups were found"},
        {{{"", "1"}}, "Fewer than two groups were found"},
        {{{"A", "1"}, {"A", "3"}, {"B", "2"}, {"B", "2"}}, "The t-tests cannot be computed: a standard deviation is zero."},
        // Three equal values that single precision cannot hold: Σx² − sum²/n came out below 0 and its square root
        // ended the program; the group's deviation is 0.
        {{{"A", "1.1"}, {"A", "1.1"}, {"A", "1.1"}, {"B", "1"}, {"B", "2"}, {"B", "3"}},
         "The t-tests cannot be computed: a standard deviation is zero."},
        {{{"A", "1"}, {"B", "2"}, {"C", "3"}}, "The analysis of variance cannot be computed"},
        {{{"A", "1"}, {"A", "1"}, {"B", "2"}, {"B", "2"}, {"C", "3"}, {"C", "3"}}, "the variance within groups is zero"},
    };
    for (const Case& c : cases) {
        useGroups(c.cases);
        const ReplayResult r = runB("line 1\nline 2\nscreen\nline\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << c.message << r.err;
        EXPECT_TRUE(r.requested(0).contains(c.message)) << r.requested(0).text();
        EXPECT_FALSE(r.out.find("nan") != std::string::npos || r.out.find("inf") != std::string::npos);
    }
}

TEST_F(IndependentGroupsDialog, OffsetValuesKeepTheirSpreadAndTheirT) {
    // Five and six values near 10,000 with spreads near 1.3. As held in single precision their deviations give
    // s = 1.2441535 and 1.320668 (exact rational arithmetic on the held values), means 10000.960 and 10005.200,
    // pooled t = -5.44 with 9 df, p 0.0004 (Boost.Math students_t), t' = -5.47 with 8.8 df, variance ratio
    // 1.13 with (5, 4) df, p 0.4670 (fisher_f). The single-precision sums printed s.d. 2.83 and 3.58 and
    // t = 0.00 with p = 1.000.
    useTable("TRIAL.DBF", DbfBytes({{"GROUP", 'C', 6}, {"SCORE", 'N', 8, 1}},
                                   Records({{"A", "10002.4"}, {"A", "10001.2"}, {"A", "10000.0"}, {"A", "9999.4"},
                                            {"A", "10001.8"}, {"B", "10004.0"}, {"B", "10005.8"}, {"B", "10006.1"},
                                            {"B", "10006.3"}, {"B", "10003.1"}, {"B", "10005.9"}})));
    const ReplayResult r = runB("line 1\nline 2\nline\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("s.d.= 1.244153")) << s.text();  // 1.2441535 in single precision
    EXPECT_TRUE(s.contains("s.d.= 1.320668")) << s.text();
    EXPECT_TRUE(s.contains("Test for equality of variance: F=  1.13      p=0.4670   DF= 5 , 4")) << s.text();
    EXPECT_TRUE(s.contains("  Equal variance:Calculated t=   -5.44 with   9   D.F.        p= 0.000")) << s.text();
    EXPECT_TRUE(s.contains("Unequal variance:Calculated t=   -5.47 with   9.0 D.F.        p= 0.000")) << s.text();
}

TEST_F(IndependentGroupsDialog, LargeOffsetGroupsOfEqualSizeGiveTheSameTBothWays) {
    // With equal sizes the pooled and the unequal-variance t are the same number. Two groups of 2000 values near
    // 10,000 (spread 1.49, B shifted by 0.8): the single-precision sums lose the digits of the means, and the
    // unequal-variance t from their difference came out -63.49 beside the pooled -58.11.
    std::vector<std::pair<std::string, std::string>> cases;
    auto twoDecimals = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    for (int i = 0; i < 2000; ++i) {
        cases.push_back({"A", twoDecimals(10000.0 + (i % 150) / 100.0)});
        cases.push_back({"B", twoDecimals(10000.8 + (i % 150) / 100.0)});
    }
    useTable("TRIAL.DBF", DbfBytes({{"GROUP", 'C', 6}, {"SCORE", 'N', 10, 2}}, Records(cases)));
    const ReplayResult r = runB("line 1\nline 2\nscreen\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const std::string text = r.requested(0).text();
    const size_t equal = text.find("  Equal variance:Calculated t=");
    const size_t unequal = text.find("Unequal variance:Calculated t=");
    ASSERT_NE(equal, std::string::npos) << text;
    ASSERT_NE(unequal, std::string::npos) << text;
    EXPECT_EQ(text.substr(equal + 30, 8), text.substr(unequal + 30, 8)) << text;
}

TEST_F(IndependentGroupsDialog, TheCaseLimitSaysHowMuchOfTheTableWasUsed) {
    // Ten blank values (missing) and then 4100 cases: the 4000th case is record 4010 of 4110. The line stands under
    // the title on the screen and in the report; the limit message plays the error tone and three seconds.
    std::vector<std::pair<std::string, std::string>> cases(10, {"A", ""});
    for (int i = 0; i < 4100; ++i) cases.push_back({i % 2 ? "A" : "B", std::to_string(i % 9)});
    useGroups(cases);
    const ReplayResult r = runB("line 1\nline 2\nscreen\nline\nline P\nline F\nline OUT.TXT\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_EQ(s.row(1), "Group Means and Standard Deviations   Missing cases removed= 10") << s.text();
    EXPECT_EQ(s.row(2), "first 4010 of 4110 records used") << s.text();
    EXPECT_TRUE(r.hasEvent("silence 3 s"));
    const std::string report = readFile("OUT.TXT");
    const size_t missing = report.find("Missing cases removed= 10");
    ASSERT_NE(missing, std::string::npos) << report;
    EXPECT_EQ(report.find("first 4010 of 4110 records used", missing), report.find('\n', missing) + 1) << report;
}

TEST_F(IndependentGroupsDialog, BlankFieldsAndNumbersBeyondTheRangeAreMissing) {
    // The groups of kThreeGroups' A and B with a blank, a 1E39 (beyond single precision) and a 1E999 (beyond
    // double) among them: three missing cases, and the groups as before (means 2 and 5, s 1).
    useGroups({{"A", "1"}, {"A", ""}, {"A", "2"}, {"B", "1E39"}, {"B", "4"}, {"A", "3"}, {"B", "5"}, {"B", "1E999"},
               {"B", "6"}});
    const ReplayResult r = runB("line 1\nline 2\nscreen\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("Group Means and Standard Deviations   Missing cases removed= 3")) << s.text();
    EXPECT_TRUE(s.contains("A: mean= 2 ")) << s.text();
    EXPECT_TRUE(s.contains("B: mean= 5 ")) << s.text();
    EXPECT_TRUE(s.contains("n= 3")) << s.text();
}

TEST_F(IndependentGroupsDialog, LargeSummaryGroupsAddUpBeyondSixteenBitsAndTakeTheExactTail) {
    struct Case {
        const char* script;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        // Two groups of 20,000 ended the program (their total passed 16 bits). s 2 each: ratio 1, p 0.5 of
        // F(19999, 19999); t = -0.1 / (2·√(2/20000)) = -5.00 with 39998 df, p 6e-7 (Boost.Math).
        {"line 2\nline 10,2,20000\nline 10.1,2,20000\n",
         {"Test for equality of variance: F=  1.00      p=0.5000   DF= 19999 , 19999",
          "  Equal variance:Calculated t=   -5.00 with %39998   D.F.        p= 0.000"}},
        // Three of 15,000 reported no degrees of freedom for error.
        {"line 3\nline 10,2,15000\nline 10.1,2,15000\nline 10,2,15000\n",
         {"Total ", "%44999", "%44997"}},
        // Two groups of 1990 with a variance ratio of 1.112: the exact tail of F(1989, 1989) is 0.008980 (Boost.Math
        // fisher_f); the capped series printed 0.18.
        {"line 2\nline 10,1.054514,1990\nline 10,1,1990\n",
         {"Test for equality of variance: F=  1.11      p=0.0090   DF= 1989 , 1989"}},
        // Three groups of 300: F = 7/4 = 1.75 with (2, 897) df, p 0.174367 (fisher_f); capped at (2, 500), 0.175.
        {"line 3\nline 10,2,300\nline 10.3,2,300\nline 10.1,2,300\n",
         {"  Treatment", "1.75      0.174"}},
    };
    for (const Case& c : cases) {
        const ReplayResult r = runD(std::string(c.script) + "screen\nline\nline\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << c.script << r.err;
        const Screen& s = r.requested(0);
        for (const char* line : c.lines) EXPECT_TRUE(s.contains(line)) << c.script << line << "\n" << s.text();
    }
}

TEST_F(IndependentGroupsDialog, SummaryDataOfTwoGroups) {
    // n 10 and 10, s 2 and 4: variance ratio 4.00 with 9 and 9 df; unequal-variance df 13.2 shown as 13.0.
    const ReplayResult r = runD("line 2\nline 10,2,10\nline 12,4,10\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/summary_two_groups.txt");
}

TEST_F(IndependentGroupsDialog, SummaryDataEntryPaths) {
    struct Case {
        const char* script;
        bool results;
    };
    for (const Case& c : {Case{"line 1\n", false}, Case{"line 11\n", false}, Case{"line 1E9\n", false}, Case{"line 1.5\nline 1,1,3\nline 2,1,3\nline\n", true}, Case{"line\n", false},
                          Case{"line 2\nline 1 2\nline e\n", false},
                          Case{"line 2\nline 1;2;3\nline R\nline 1,1,3\nline 2,1,3\nline\n", true}}) {
        const ReplayResult r = runD(c.script);
        EXPECT_EQ(r.status, ReplayStatus::Ended) << c.script << r.err;
        EXPECT_EQ(r.finalScreen().contains("Unequal variance:Calculated t="),
                  c.results)
            << c.script << r.out;
    }
    const ReplayResult zero = runD("line 3\nline 1,1,3\nline 2,1,0\nline 3,1,3\nscreen\nline\n");
    ASSERT_EQ(zero.status, ReplayStatus::Ended) << zero.err;
    EXPECT_TRUE(zero.requested(0).contains("Group 2 has no cases")) << zero.requested(0).text();
}

TEST_F(IndependentGroupsDialog, SummaryFiguresBeyondTheirRangeAreRefused) {
    // A group count beyond the double range is refused with a beep as 11 is; a mean or S.D. beyond
    // the single range, or a size beyond 16 bits, is refused as a line without two commas is:
    // beep and "Choose (R)e-enter or (E)nd procedure:". Re-entered, the same groups give the results.
    for (const char* count : {"1E400", "-1E400"}) {
        const ReplayResult r = runD(std::string("line ") + count + "\n");
        EXPECT_EQ(r.status, ReplayStatus::Ended) << count << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << count;
        EXPECT_FALSE(r.finalScreen().contains("For Group:")) << count;
    }
    // So is a line whose use would overflow: mean × n or (n − 1)·s.d.² beyond the single range.
    for (const char* line : {"1E40,2,10", "1E400,2,10", "-1E40,2,10", "10,1E40,10", "10,2,99999", "10,2,1E40",
                             "10,2,-1E40", "10,2,32767.5", "3E38,2,10", "-1E38,2,5", "10,1E19,5", "10,-2E19,2"}) {
        const ReplayResult r =
            runD(std::string("line 2\nline ") + line + "\nscreen\nline R\nline 10,2,10\nline 12,4,10\nline\n");
        EXPECT_EQ(r.status, ReplayStatus::Ended) << line << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << line;
        EXPECT_TRUE(r.requested(0).contains("Choose (R)e-enter or (E)nd procedure:")) << line;
        EXPECT_TRUE(r.finalScreen().contains("Unequal variance:Calculated t=")) << line << r.out;
    }
}

}  // namespace
}  // namespace qv::testing
