// Where the database dialog leaves the general error handler, and the error step.
#include "database/database_dialog.h"

#include <gtest/gtest.h>

#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class DatabaseDialogStretch : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        WriteDbf(path("PEOPLE.DBF"), {{"NAME", 'C', 8}}, {{false, {"Ann"}}});
        WriteDbf(path("CODED.DBF"), {{"AGE", 'N', 3}}, {{false, {"31"}}});
        writeFile("CODED.mv", "AGE: 99\n");
    }
};

TEST_F(DatabaseDialogStretch, ATableNotReadLeavesTheStretchWithoutTheHandlerOpen) {
    struct Case {
        shell::ProgramId program;
        const char* script;
        bool inForce;
    };
    const Case cases[] = {
        // Not found: the stretch goes on after the dialog, in the programs that have it.
        {shell::ProgramId::Regression, "line NOSUCH\n", false},
        {shell::ProgramId::Frequencies, "line NOSUCH\n", false},
        {shell::ProgramId::GroupComparison, "line NOSUCH\n", true},
        // Read, with or without a missing-value file: the handler is in force again.
        {shell::ProgramId::Regression, "line PEOPLE\n", true},
        {shell::ProgramId::Frequencies, "line CODED\nline\n", true},
    };
    for (const Case& c : cases) {
        bool inForce = !c.inForce;
        core::Ref step = core::Ref::None;
        const ReplayResult r = runDialog(c.program, c.script, [&](shell::Session& s) {
            s.errorHandlerInForce = false;  // a stretch left open before the dialog ends at its start
            database::SelectDatabase(s);
            inForce = s.errorHandlerInForce;
            step = s.step;
        });
        ASSERT_EQ(r.status, ReplayStatus::Ended) << c.script << r.err;
        EXPECT_EQ(inForce, c.inForce) << static_cast<int>(c.program) << " " << c.script;
        // The dialog's steps end with it.
        EXPECT_EQ(step, core::Ref::None) << c.script;
    }
}

}  // namespace
}  // namespace qv::testing
