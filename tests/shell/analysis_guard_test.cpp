// An arithmetic fault inside a built-in item ends that item, not the program; other errors still reach the
// general error handler.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless_host.h"
#include "platform/replay_script.h"
#include "platform/run_time_error.h"
#include "platform/screen_text.h"
#include "shell/program.h"
#include "tests/support/folder_test.h"

namespace qv::testing {
namespace {

using platform::ErrorCode;

// Carries what a run leaves behind from runWithFault to the test body. The host is local to
// runWithFault, so the last screen and the state of the script are copied into members before it
// is destroyed.
class AnalysisGuard : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        writeStandardMenu();
    }

    // Runs a program whose item A prints a line and raises `code`, and whose item B counts its runs.
    int runWithFault(ErrorCode code, const std::string& script) {
        shell::ProgramDefinition definition;
        definition.id = shell::ProgramId::GroupComparison;
        definition.items = {"A  Faulty analysis", "B  Counted"};
        definition.itemAvailability = "00";
        definition.runItem = [&](shell::Session& session, int item) {
            // Items are numbered from 1, so 2 is "B  Counted". It returns normally, and its count
            // shows that the menu still starts items after item A has failed.
            if (item == 2) {
                ++secondItemRuns;
                return;
            }
            session.console.printLine("Partial results");
            // Thrown only after a line has been printed, so the tests can check that the fault
            // message follows the item's own output.
            throw platform::RunTimeError(code);
        };
        std::istringstream in(script);
        platform::HeadlessOptions options;
        options.workingFolder = directory_;
        platform::HeadlessHost host(platform::ParseScript(in), out, options);
        shell::RunProgram(host, definition);
        screen = platform::ScreenRowsText(host.screen());
        // True when the host has no script command left, so it means that the whole script was
        // used up, not that commands remain.
        left = host.firstCommandLeft() == nullptr;
        return host.exitStatus();
    }

    std::ostringstream out;
    std::vector<std::string> screen;
    bool left = false;
    int secondItemRuns = 0;
};

TEST_F(AnalysisGuard, ArithmeticFaultsReturnToTheMenu) {
    struct Case {
        ErrorCode code;
        const char* line;
    };
    for (const Case& c : {Case{ErrorCode::Overflow, "a number is beyond the range this program holds."},
                          Case{ErrorCode::DivisionByZero, "a division by zero."}}) {
        // Both passes of the loop use the same fixture object, so the count starts again here;
        // otherwise the second pass would see 2.
        secondItemRuns = 0;
        // Start-up without a table, item A, its wait, then item B from the menu, and Esc.
        const int status = runWithFault(c.code, "line\nline c\nkey a\nscreen\nline\nkey b\nkey Esc\n");
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(left) << "the script did not run to its end";
        EXPECT_EQ(secondItemRuns, 1) << "the menu did not come back";
        const std::string printed = out.str();
        // The searches for the message and for "Press Enter" start at this position, so the same
        // words printed earlier, during start-up, cannot satisfy them.
        const size_t partial = printed.find("Partial results");
        ASSERT_NE(partial, std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string("The results cannot be computed: ") + c.line, partial), std::string::npos)
            << printed;
        EXPECT_NE(printed.find("Press Enter", partial), std::string::npos);
        EXPECT_EQ(printed.find("-->ERROR"), std::string::npos) << printed;
        // Each run appends to the same stream. Without emptying it, the second pass would find the
        // first run's "Partial results" and search from there.
        out.str("");
    }
}

TEST_F(AnalysisGuard, OtherErrorsStillEndInTheGeneralErrorHandler) {
    // The script has no key b, because the program is expected to end with status 1 and not to
    // return to the menu.
    const int status = runWithFault(ErrorCode::DiskFull, "line\nline c\nkey a\nline\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(secondItemRuns, 0);
    bool reported = false;
    // rfind with position 0 can match only at the start of the row, so this is a prefix test. The
    // row's number and the reference after the 61 are left open.
    for (const std::string& row : screen) reported = reported || row.rfind("-->ERROR ... REF: 61", 0) == 0;
    EXPECT_TRUE(reported) << out.str();
}

}  // namespace
}  // namespace qv::testing
