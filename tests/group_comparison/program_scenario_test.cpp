// The dispatch of QV21AOV1 run whole through the scripted runner: which items run without a table, and the
// summary-data mode living only as long as item D.
#include <gtest/gtest.h>

#include "tests/support/scenario.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

class GroupComparisonProgram : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
    }
};

TEST_F(GroupComparisonProgram, WithoutATableBCAndEOnlyBeepWhileDAndFRun) {
    // No table: B, C and E beep; D runs (cancelled at its first question); F lists no field and Enter returns.
    auto beeps = [](const ReplayResult& result) {
        int count = 0;
        for (const std::string& e : result.events) count += e == "beep";
        return count;
    };
    const ReplayResult r = run("QV21AOV1", "line\nline c\nkey b\nkey c\nkey e\nkey d\nscreen\nline\nkey f\nscreen\nline\nkey Esc\n");
    const ReplayResult without = run("QV21AOV1", "line\nline c\nkey d\nline\nkey f\nline\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(beeps(r), beeps(without) + 3);
    EXPECT_TRUE(r.requested(0).contains("ENTER SUMMARY INDEPENDENT GROUP DATA:")) << r.requested(0).text();
    EXPECT_TRUE(r.requested(1).contains("Enter number of GROUPING variable to use (Enter cancels):")) << r.requested(1).text();
}

TEST_F(GroupComparisonProgram, AfterItemDItemBReadsTheDatabase) {
    WriteDbf((directory_ / "T.DBF").string(), {{"G", 'C', 2}, {"X", 'N', 3}},
             {{false, {"a", "1"}}, {false, {"a", "2"}}, {false, {"b", "4"}}, {false, {"b", "6"}}});
    const ReplayResult r = run("QV21AOV1",
                               "line T\nkey d\nline 2\nline 1,1,2\nline 2,1,2\nline\n"
                               "key b\nline 1\nline 2\nscreen\nline\nline\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& s = r.requested(0);
    EXPECT_TRUE(s.contains("Independent group t-test on X")) << s.text();
    EXPECT_TRUE(s.contains("A: mean= 1.5 ")) << s.text();
}

TEST_F(GroupComparisonProgram, ValuesNearTheSingleRangeNeverEndTheProgram) {
    // Values of 1E20 and beyond: their squares leave the single range. Items B, C and E used to end through the
    // general error handler; now each shows what it can, a line says what cannot be computed, Enter, and the
    // menu comes back, where Esc ends the program normally.
    WriteDbf((directory_ / "T.DBF").string(), {{"G", 'C', 2}, {"X", 'N', 8}, {"Y", 'N', 8}},
             {{false, {"a", "1E20", "2E20"}}, {false, {"a", "3E20", "1E20"}}, {false, {"b", "2E20", "3E20"}},
              {false, {"b", "5E20", "4E20"}}, {false, {"a", "4E20", "1E20"}}, {false, {"b", "3E37", "1E37"}}});
    struct Case {
        const char* item;
        const char* script;
    };
    for (const Case& c : {Case{"B", "key b\nline 1\nline 2\n"}, Case{"C", "key c\nline 2,3\n"},
                          Case{"E", "key e\nline d\nline 2\n"}}) {
        const ReplayResult r = run("QV21AOV1", std::string("line T\n") + c.script + "screen\nline\nkey Esc\n");
        EXPECT_EQ(r.status, ReplayStatus::Ended) << c.item << r.out;
        EXPECT_TRUE(r.hasEvent("end 0")) << c.item << r.out;
        EXPECT_TRUE(r.requested(0).contains("The results cannot be computed: a number is beyond the range this program "
                                            "holds."))
            << c.item << r.requested(0).text();
        EXPECT_FALSE(r.hasEvent("end 1")) << c.item;
        EXPECT_EQ(r.out.find("-->ERROR"), std::string::npos) << c.item << r.out;
    }
}

}  // namespace
}  // namespace qv::testing
