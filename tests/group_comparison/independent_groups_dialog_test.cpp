// Items B and D on small tables and typed summaries. Expected figures by hand:
// A {1, 2, 3}, B {4, 5, 6}, C {7, 8, 9}: means 2, 5, 8, s 1 each, SS_treat 54, SS_error 6, F 27 with (2, 6) df,
// p 0.001 (Boost.Math fisher_f); Newman-Keuls SE √(2/3·1·0.5) = 0.577, every pair different.
#include <gtest/gtest.h>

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
        return runDialog(shell::ModuleId::GroupComparison, script,
                         [&](shell::Session& s) { group_comparison::RunIndependentGroups(s, state_); });
    }
    ReplayResult runD(const std::string& script) {
        state_.summaryDataMode = true;
        return runB(script);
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
    for (const char* line : {"1E40,2,10", "1E400,2,10", "-1E40,2,10", "10,1E40,10", "10,2,99999", "10,2,1E40",
                             "10,2,-1E40", "10,2,32767.5"}) {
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
