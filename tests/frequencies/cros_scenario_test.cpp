// QV21CROS run whole through the scripted runner: the items from the menu, with and without a
// table, a cross-tabulation printed to a printer job, and item E after the analyses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/scenario.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

class CrosScenario : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
        std::vector<DbfRecord> records;
        const char* sexes[] = {"F", "M"};
        for (int k = 0; k < 20; ++k) records.push_back({false, {sexes[k % 2], k % 5 == 0 ? "Y" : "N", std::to_string(k % 3)}});
        WriteDbf(path("POLL.DBF"), {{"SEX", 'C', 1}, {"SMOKER", 'C', 1}, {"KIDS", 'N', 2}}, records);
    }
};

TEST_F(CrosScenario, WithoutATableItemsBAndDAreRefusedAndCAndERun) {
    const ReplayResult r = run("QV21CROS", "line\nline c\nkey B\nkey D\nkey E\nscreen\nline\nkey C\nline 1\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "silence 2.25 s"), 3);  // start-up, then B and D refused
    const Screen& graph = r.requested(0);
    EXPECT_EQ(graph.row(2), "Three Dimensional Bar Graph" + std::string(39, ' ') + "QUORVENT 2.12");
    EXPECT_TRUE(graph.contains("YOU MUST FIRST ENTER DATA IN A CONTENGENCY TABLEPress Enter"));
    EXPECT_TRUE(r.hasEvent("beep"));  // item C refuses 1 cell
}

TEST_F(CrosScenario, FrequenciesThenACrossTabulationPrintedOnThePrinter) {
    const ReplayResult r = run("QV21CROS", "line poll\nkey B\nline 3\nscreen\nline R\n"
                                           "key D\nline D\nline 1,2\nscreen\nline P\nline P\nline R\n"
                                           "key E\nscreen\nline\nline\nline\nkey Esc\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& frequencies = r.requested(0);
    EXPECT_EQ(frequencies.row(1), "         FREQUENCIES");
    EXPECT_EQ(frequencies.row(10), "          20");
    const Screen& table = r.requested(1);
    // F: k = 0, 2, ... 18, Y for k = 0, 10; M: Y for k = 5, 15.
    EXPECT_EQ(table.row(4), "E F   \xE2\x94\x82    8\xE2\x94\x82    2\xE2\x94\x82    10");
    EXPECT_EQ(table.row(23), "FISHER EXACT TEST  (one tail)            p value = 0.709");
    const std::string printed = readFile("printer.out");
    EXPECT_EQ(printed.substr(0, 25), " 2-Way Contingency Table\n");
    EXPECT_NE(printed.find("\nCHI SQUARE    =   0.00  with DF=  1      p-value = 1.000\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("FISHER EXACT TEST  (one tail)            p value = 0.709\n\f"), std::string::npos);
    // The table stays for the bar graph.
    EXPECT_TRUE(r.requested(2).contains("For the previously defined  2  by  2  table.")) << r.requested(2).text();
}

// A printer job that a printed table keeps open and that fails when it is ended at the next
// prompt: closed, told in one line on row 25, and the analysis goes on (the table stays).
TEST_F(CrosScenario, APrinterThatFailsAfterThePrintedTableIsClosedWithOneLine) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no always-full device";
    const ReplayResult r = run("QV21CROS", "line poll\nkey D\nline D\nline 1,2\nline P\nline P\nscreen\nline R\n"
                                           "key E\nscreen\nline\nline\nline\nkey Esc\nkey Esc\n",
                               {"--printer", "/dev/full"});
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.hasEvent("end 0"));
    const Screen& table = r.requested(0);
    EXPECT_EQ(table.row(25), "Report closed: cannot write the printer file /dev/full") << table.text();
    EXPECT_EQ(table.row(24), "Choose (A)nother analysis (P)rint table (R)eturn to menu:");
    EXPECT_TRUE(r.requested(1).contains("For the previously defined  2  by  2  table.")) << r.requested(1).text();
}

}  // namespace
}  // namespace qv::testing
