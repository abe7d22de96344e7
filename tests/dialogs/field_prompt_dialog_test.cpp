// The dialog fixture on the field prompts: an in-memory table, a script, golden screens.
#include <gtest/gtest.h>

#include "database/field_prompts.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class FieldPromptDialog : public DialogTest {
protected:
    void SetUp() override {
        // The override replaces the base class's set-up, which would not run without this call.
        DialogTest::SetUp();
        // The leading false marks a record as not deleted. Fields are numbered from 1, so AGE is
        // field 2.
        useTable("PEOPLE.DBF", DbfBytes({{"NAME", 'C', 8}, {"AGE", 'N', 3}, {"SCORE", 'N', 5, 1}},
                                        {{false, {"Ann", "31", "7.5"}}, {false, {"Bob", "45", "6.0"}}}));
    }
};

TEST_F(FieldPromptDialog, ListsTheFieldsAndTakesAnAnswerAfterAnError) {
    database::FieldChoice choice;
    // With three fields, 9 is refused; "screen" then captures the error as request 0, and 2 is
    // accepted.
    const ReplayResult result = runDialog(shell::ProgramId::GroupComparison, "line 9\nscreen\nline 2\n",
                                          [&](shell::Session& session) { choice = database::ChooseGroupingField(session); });
    // Stops here on any other ending, since choice is filled in only when the dialog returns.
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_FALSE(choice.cancelled);
    EXPECT_EQ(choice.fieldNumber(), 2);
    ExpectGoldenScreen(result.requested(0), "dialogs/grouping_field_error.txt", true);
}

TEST_F(FieldPromptDialog, ScriptRunningOutIsStatusThree) {
    // The empty script has no line for the prompt, which therefore remains on the final screen.
    const ReplayResult result = runDialog(shell::ProgramId::Regression, "",
                                          [](shell::Session& session) { database::ChooseDataField(session); });
    EXPECT_EQ(result.status, ReplayStatus::ScriptRanOut);
    EXPECT_TRUE(result.finalScreen().contains("Enter number of DATA field to use (Enter cancels):"));
}

}  // namespace
}  // namespace qv::testing
