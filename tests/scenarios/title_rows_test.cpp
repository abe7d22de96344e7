// Dialogs whose title fills row 1: the title moves the cursor to row 2 by itself, so the first
// lines under it stand where their empty lines put them.
#include "tests/support/scenario.h"

#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

class TitleRows : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
        WriteDbf((directory_ / "T.DBF").string(), {{"GROUP", 'C', 4}, {"X", 'N', 5}, {"Y", 'N', 5}},
                 {{false, {"a", "1", "2"}}, {false, {"b", "2", "5"}}, {false, {"a", "3", "4"}}});
    }
};

TEST_F(TitleRows, TheFirstLinesStandOnTheirRows) {
    std::string rule;  // 79 box-drawing lines
    for (int i = 0; i < 79; ++i) rule += "\u2500";
    const struct {
        const char* program;
        const char* script;  // from the menu with T open; its first "screen" is looked at
        int row;
        std::string text;
    } cases[] = {
        // Title filled to column 80, then a blank line.
        {"QV21AOV1", "key B\nscreen\nline\n", 4, "Database in use:T.dbf"},
        {"QV21AOV1", "key D\nscreen\nline\n", 3, "ENTER SUMMARY INDEPENDENT GROUP DATA:"},
        // Title filled, a blank line in the bar colours and one in the text colours.
        {"QV21AOV1", "key C\nscreen\nline\n", 5, "Database in use:T.dbf"},
        // Title filled to column 80 without a line break; the field listing's empty line is row 2.
        {"QV21AOV1", "key F\nscreen\nline\n", 3, "Database in use:T.dbf"},
        // Title filled, then a line break: the dash line on row 3, the figures on row 5.
        {"QV21AOV1", "key E\nline S\nline 5\nline 2\nline 10\nscreen\nline\nline\n", 3, rule},
        {"QV21AOV1", "key E\nline S\nline 5\nline 2\nline 10\nscreen\nline\nline\n", 5,
         "Mean =     5.000    S.D. =      2.000       N =    10"},
        // The choice screen's title has a line break of its own, then an empty line.
        {"QV21REG", "key B\nscreen\nline\n", 4, "This procedure fits the data to the simple linear regresson equation:"},
    };
    for (const auto& c : cases) {
        const ReplayResult result = run(c.program, std::string("line T\n") + c.script + "key Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.program << " " << c.script << result.err;
        const Screen& s = result.requested(0);
        EXPECT_EQ(s.row(c.row), c.text) << c.program << " " << c.script << s.text();
        EXPECT_EQ(s.row(c.row - 1), "") << c.program << " " << c.script << s.text();
    }
}

}  // namespace
}  // namespace qv::testing
