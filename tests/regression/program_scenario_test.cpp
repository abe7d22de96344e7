// QV21REG run whole through the scripted runner: the items from the menu on a table file, and
// the items that need a table refused without one.
#include <gtest/gtest.h>

#include "tests/support/scenario.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

class RegressionProgram : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
        std::vector<DbfRecord> records;
        const char* rows[][3] = {{"1", "2", "7"}, {"2", "4", "3"}, {"3", "5", "8"}, {"4", "4", "1"}, {"5", "5", "9"}, {"6", "7", "4"}};
        for (const auto& row : rows) records.push_back({false, {row[0], row[1], row[2]}});
        WriteDbf(path("LINES.DBF"), {{"X", 'N', 4}, {"Y", 'N', 4}, {"Z", 'N', 4}}, records);
    }
};

TEST_F(RegressionProgram, EveryItemRunsFromTheMenuAndReturnsToIt) {
    const ReplayResult result = run("QV21REG",
                                    "line LINES\n"
                                    "key b\nline 1\nline 2\nexpect data points used in the calculation.\nline\nline\n"
                                    "expect Max Cases:Simple: 2500;, Multiple: 400; cases,10 variables\n"
                                    "key c\nline 1,3\nline 2\nexpect Analysis of Variance to Test Regression Relation\n"
                                    "line\nline\nline\n"
                                    "expect Max Cases:Simple\n"
                                    "key d\nline 1,2\nexpect Spearman's Rank Correlation Coefficient\nline\n"
                                    "expect Max Cases:Simple\nkey Esc\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err << result.out;
}

TEST_F(RegressionProgram, ItemsThatReadATableNeedOne) {
    for (const char* key : {"b", "c", "d"}) {
        const ReplayResult result = run("QV21REG", std::string("line\nline c\nkey ") + key + "\nkey Esc\n", {"--trace"});
        EXPECT_EQ(result.status, ReplayStatus::Ended) << key << result.err;
        bool refused = false;
        for (const Screen& s : result.screens) {
            refused = refused || s.row(25).rfind("Routine requires that you open a database first . . .", 0) == 0;
        }
        EXPECT_TRUE(refused) << key;
    }
    const ReplayResult a = run("QV21REG", "line\nline c\nkey a\nexpect Enter dBase III file to use (.DBF assumed):\nline LINES\n"
                                  "expect Database currently open is:LINES.dbf\nkey Esc\n");
    EXPECT_EQ(a.status, ReplayStatus::Ended) << a.err << a.out;
}

TEST_F(RegressionProgram, AValueBeyondTheSingleRangeEndsTheItemNotTheProgram) {
    // 1E39 is a legal double; the simple regression and the correlations hold their inputs in
    // single precision, where it cannot be stored: the item ends with the guard's line and Enter,
    // and the menu comes back. The multiple regression holds it in double and prints its results.
    std::vector<DbfRecord> records;
    const char* rows[][2] = {{"1", "2"}, {"2", "4"}, {"3", "5"}, {"1E39", "4"}, {"5", "5"}, {"6", "7"}};
    for (const auto& row : rows) records.push_back({false, {row[0], row[1]}});
    WriteDbf(path("HUGE.DBF"), {{"X", 'N', 6}, {"Y", 'N', 4}}, records);
    const std::string guard = "expect The results cannot be computed: a number is beyond the range this program holds.\n";
    const ReplayResult result = run("QV21REG",
                                    "line HUGE\n"
                                    "key b\nline 1\nline 2\n" + guard + "line\nexpect Max Cases:Simple\n"
                                    "key d\nline 1,2\n" + guard + "line\nexpect Max Cases:Simple\n"
                                    "key c\nline 1\nline 2\nexpect Analysis of Variance to Test Regression Relation\n"
                                    "line\nline\nline\nexpect Max Cases:Simple\nkey Esc\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err << result.out;
    EXPECT_FALSE(result.hasEvent("end 1")) << result.out;
}

}  // namespace
}  // namespace qv::testing
