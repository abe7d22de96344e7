// Items C and F on small tables. Expected figures by hand: the five subjects of rank_and_paired_test.cpp
// (SS_treat 40, SS_error 4, F 40 with (2, 8) df) and the rank examples of the rank tests.
#include <gtest/gtest.h>

#include <cstdio>

#include "group_comparison/nonparametric.h"
#include "group_comparison/repeated_measures.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

using group_comparison::ProgramState;

class RepeatedMeasuresDialog : public DialogTest {
protected:
    void useSubjects(const std::vector<std::vector<std::string>>& rows) {
        std::vector<DbfRecord> records;
        for (const auto& row : rows) records.push_back({false, row});
        useTable("VISITS.DBF", DbfBytes({{"V1", 'N', 4}, {"V2", 'N', 4}, {"V3", 'N', 4}}, records), "V3: 999\r\n");
    }
    ReplayResult runC(const std::string& script) {
        return runDialog(shell::ProgramId::GroupComparison, script,
                         [&](shell::Session& s) { group_comparison::RunRepeatedMeasures(s, state_); });
    }
    ProgramState state_;
};

const std::vector<std::vector<std::string>> kSubjects = {
    {"1", "3", "5"}, {"2", "4", "5"}, {"3", "", "6"}, {"3", "3", "6"}, {"2", "5", "7"}, {"9", "9", "999"}, {"2", "5", "7"}};

TEST_F(RepeatedMeasuresDialog, ThreeMeasuresWithComparisonsAndAReport) {
    // Two records are incomplete: a blank V2 and the missing code of V3.
    useSubjects(kSubjects);
    const ReplayResult r = runC("line 1,2,3\nscreen\nline M\nline\nline\nline P\nline F\nline RM.TXT\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/repeated_measures.txt");
    ExpectMatchesGolden(readFile("RM.TXT"), "group_comparison/repeated_measures_report.txt");
}

TEST_F(RepeatedMeasuresDialog, TwoMeasuresArePairedWithTheirInterval) {
    // Differences −2, −2, 0, −3, −3: t = 3.65 with 4 df (p 0.0217), interval −2 ∓ 2.78·1.2247/√5.
    useSubjects({{"1", "3", "5"}, {"2", "4", "5"}, {"3", "", "6"}, {"3", "3", "6"}, {"2", "5", "7"}, {"2", "5", "7"}});
    const ReplayResult r = runC("line 1,2\nscreen\nline\nline P\nline F\nline PAIRED.TXT\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/paired.txt");
    const std::string report = readFile("PAIRED.TXT");
    EXPECT_NE(report.find("Calculated t=    3.65 with   4 D.F.   Appx p= 0.022(two-sided)"), std::string::npos) << report;
    EXPECT_NE(report.find(" 95% C.I. about Mean Difference is ("), std::string::npos);
}

TEST_F(RepeatedMeasuresDialog, FourSubjectsGiveNoInterval) {
    useSubjects({{"1", "3", "1"}, {"2", "3", "1"}, {"4", "5", "1"}, {"3", "7", "1"}});
    const ReplayResult r = runC("line 1,2\nscreen\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.requested(0).contains("Paired t-test")) << r.requested(0).text();
    EXPECT_FALSE(r.requested(0).contains("95% C.I.")) << r.requested(0).text();
}

TEST_F(RepeatedMeasuresDialog, TheValueLimitDropsTheSubjectItCuts) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 1400; ++i) rows.push_back({std::to_string(i % 5), std::to_string(i % 7), std::to_string(i % 3)});
    useSubjects(rows);
    const ReplayResult r = runC("line 1,2,3\nscreen\nline\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    // The 4000th value is the first of record 1334: beside the subjects, how much of the table was read.
    EXPECT_EQ(r.requested(0).row(2), "Number of subjects read in  1333   first 1334 of 1400 records used");
    EXPECT_EQ(r.requested(0).row(3), "Number of records with incomplete data not used is: 67");
    // The limit message stays through the error tone and three seconds, in place of the beep.
    EXPECT_FALSE(r.hasEvent("beep"));
    EXPECT_TRUE(r.hasEvent("silence 3 s"));
}

TEST_F(RepeatedMeasuresDialog, OffsetValuesKeepTheirSpread) {
    // Two fields near 1,000,000 (every value exact in single precision). Offsets 0, 1, 2.5, 3.5 and 0.5, 1, 3.5, 3
    // by hand: s = √(7.25/3) = 1.555 and √(6.5/3) = 1.472; differences −0.5, 0, −1, 0.5: mean −0.25,
    // s = √(1.25/3) = 0.645, t = 0.25 / (0.645/2) = 0.77 with 3 df, p 0.495 (Boost.Math students_t). The
    // single-precision squares near 10^12 left no digit of the field deviations. Records with a blank, a 1E39 and
    // a 1E999 are incomplete.
    std::vector<DbfRecord> records;
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"1000000.0", "1000000.5"}, {"1000001.0", "1E39"}, {"1000001.0", "1000001.0"}, {"", "1000001.0"},
             {"1000002.5", "1000003.5"}, {"1E999", "1000000.0"}, {"1000003.5", "1000003.0"}}) {
        records.push_back({false, {a, b}});
    }
    useTable("OFFSET.DBF", DbfBytes({{"V1", 'N', 10, 1}, {"V2", 'N', 10, 1}}, records));
    const ReplayResult r = runC("line 1,2\nscreen\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_EQ(s.row(2), "Number of subjects read in  4");
    // A single-precision mean prints with its seven digits.
    EXPECT_TRUE(s.contains(" 1 )V1: mean=1000002.000          s.d.=      1.555")) << s.text();
    EXPECT_TRUE(s.contains(" 2 )V2: mean=1000002.000          s.d.=      1.472")) << s.text();
    EXPECT_TRUE(s.contains(" Mean Difference=     -0.250")) << s.text();
    EXPECT_TRUE(s.contains("s.d.(difference)=      0.645")) << s.text();
    EXPECT_TRUE(s.contains("Calculated t=    0.77 with   3 D.F.   Appx p= 0.495 (two-sided)")) << s.text();
}

TEST_F(RepeatedMeasuresDialog, ThousandsOfOffsetSubjectsKeepTheirMeansAndTheirErrorVariance) {
    // 2000 subjects, V1 = 1000000 + (i mod 300)/100 and V2 = 10000 + (i mod 7)/10. By hand the mean of V1 is
    // 1000000 + (6·448.5 + 199) / 2000 = 1000001.445; a sum near 2·10^9 in single precision steps by 256, so the
    // mean of seven digits is 1000001 or 1000002, where the running single-precision sum printed 1000029. The
    // error variance is far from 0 (the analysis used to call it zero when the fields' magnitudes differed).
    std::vector<DbfRecord> records;
    for (int i = 0; i < 2000; ++i) {
        char a[32], b[32];
        std::snprintf(a, sizeof a, "%.2f", 1000000.0 + (i % 300) / 100.0);
        std::snprintf(b, sizeof b, "%.1f", 10000.0 + (i % 7) / 10.0);
        records.push_back({false, {a, b}});
    }
    useTable("OFFSET.DBF", DbfBytes({{"V1", 'N', 11, 2}, {"V2", 'N', 8, 1}}, records));
    const ReplayResult r = runC("line 1,2\nscreen\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains(" 1 )V1: mean=1000001.000") || s.contains(" 1 )V1: mean=1000002.000")) << s.text();
    // The limit was reached at the last record: nothing was left unread.
    EXPECT_EQ(s.row(2), "Number of subjects read in  2000") << s.text();
    EXPECT_FALSE(s.contains("PERHAPS VARIANCE IS ZERO")) << s.text();
    EXPECT_TRUE(s.contains("Paired t-test")) << s.text();
}

TEST_F(RepeatedMeasuresDialog, DegenerateData) {
    // One complete subject: nothing can be computed.
    useSubjects({{"1", "2", "3"}, {"", "2", "3"}});
    const ReplayResult few = runC("line 1,2,3\nscreen\nline\n");
    ASSERT_EQ(few.status, ReplayStatus::Ended) << few.err;
    EXPECT_TRUE(few.requested(0).contains("Fewer than two complete subjects")) << few.requested(0).text();
    // Every subject shifted alike: no error variance; graph and print are still offered.
    useSubjects({{"1", "2", "3"}, {"2", "3", "4"}, {"5", "6", "7"}});
    const ReplayResult flat = runC("line 1,2,3\nscreen\nline\nline\nscreen\nline\n");
    ASSERT_EQ(flat.status, ReplayStatus::Ended) << flat.err;
    EXPECT_TRUE(flat.requested(0).contains("ERROR - PERHAPS VARIANCE IS ZERO. PRESS ENTER:")) << flat.requested(0).text();
    EXPECT_TRUE(flat.requested(1).contains("Choose (P)rint summary results or Enter to skip:"));
}

class RankTestsDialog : public DialogTest {
protected:
    void useGroups(const std::vector<std::pair<std::string, std::string>>& cases) {
        std::vector<DbfRecord> records;
        for (const auto& [group, value] : cases) records.push_back({false, {group, value}});
        useTable("RANKS.DBF", DbfBytes({{"GROUP", 'C', 4}, {"VALUE", 'N', 4}}, records));
    }
    ReplayResult runF(const std::string& script) {
        return runDialog(shell::ProgramId::GroupComparison, script,
                         [&](shell::Session& s) { group_comparison::RunNonParametric(s, state_); });
    }
    ProgramState state_;
};

TEST_F(RankTestsDialog, TwoGroupsMannWhitney) {
    // {1, 2, 3} against {4, 5, 6}, the second group appearing first: R = 15 and 6, U = 9, z = 1.746.
    useGroups({{"hi", "5"}, {"lo", "2"}, {"hi", "4"}, {"lo", "1"}, {"lo", "3"}, {"hi", "6"}});
    const ReplayResult r = runF("line 1\nline 2\ncolours\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "group_comparison/mann_whitney.txt", true);
}

TEST_F(RankTestsDialog, FourGroupsKruskalWallisWithMeanRankComparisons) {
    // Ranks 1–3, 4–6, 7–9, 10–12 with a tie at 7.5: H = 10.38; chi-square with 3 df, p 0.0156 (Boost.Math).
    useGroups({{"D", "10"}, {"A", "1"}, {"B", "4"}, {"C", "7"}, {"A", "2"}, {"B", "5"}, {"C", "8"}, {"D", "11"},
               {"A", "3"}, {"B", "6"}, {"C", "9"}, {"D", "12"}});
    const ReplayResult r = runF("line 1\nline 2\nscreen\nline\nline\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("Kruskal-Wallis H =   10.38")) << s.text();
    EXPECT_TRUE(s.contains("Chi-Square =  10.4  with   3  D.F.   P =  0.02")) << s.text();
    // The groups in order of first appearance.
    EXPECT_TRUE(s.contains("Rank sum group D    =   33.0   N =    3  Mean Rank =  11.00")) << s.text();
    EXPECT_LT(s.text().find("group D"), s.text().find("group A"));
    EXPECT_TRUE(r.requested(1).contains("Ranks of any two groups underscored")) << r.requested(1).text();
}

TEST_F(RankTestsDialog, ThreeGroupsGetTheLookUpNote) {
    useGroups({{"A", "1"}, {"A", "2"}, {"B", "2"}, {"B", "3"}, {"C", "5"}, {"C", "6"}});
    const ReplayResult r = runF("line 1\nline 2\nscreen\nline\nline\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.requested(0).contains("For number of groups <= 3, look up p-value in text such as Orlatz"));
    EXPECT_FALSE(r.requested(0).contains("Chi-Square"));
    // Ties 2, 2 share rank 2.5: A = 1 + 2.5, B = 2.5 + 4.
    EXPECT_TRUE(r.requested(0).contains("Rank sum group A    =    3.5")) << r.requested(0).text();
}

TEST_F(RankTestsDialog, EveryValueTiedHasNoZ) {
    // Every value 4 (a blank is missing): each of the five has rank 3, U = 3, but the ranks carry no order and z
    // is undefined.
    useGroups({{"A", "4"}, {"B", "4"}, {"A", "4"}, {"B", ""}, {"B", "4"}, {"A", "4"}});
    const ReplayResult r = runF("line 1\nline 2\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("The z statistic cannot be computed: every value is tied.")) << s.text();
    EXPECT_FALSE(s.contains("Z =")) << s.text();
    EXPECT_TRUE(s.contains("Rank sum group B    =    6.0   N =    2")) << s.text();
}

TEST_F(RankTestsDialog, NoCaseSaysSo) {
    useGroups({{"", "1"}, {"", "2"}});
    const ReplayResult r = runF("line 1\nline 2\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.requested(0).contains("No case was read: the rank tests cannot be computed.")) << r.requested(0).text();
}

}  // namespace
}  // namespace qv::testing
