/*
 * Runs GeneralErrorHandler on a headless host and compares the rows it leaves on the screen. The
 * wording and spacing of the report differ between the programs tested, but each report gives the
 * error code and then a reference. The reference comes from the error itself if it carries one,
 * otherwise from the step recorded in the session, so the session must still hold the failing step
 * when the handler is called.
 */
#include "shell/error_handler.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless_host.h"
#include "platform/screen_text.h"
#include "shell/services/error_steps.h"

namespace qv::shell {
namespace {

// Members are built in the order of declaration: the host is given `out` and the session is given
// the host, so this order must stay.
struct Fixture {
    explicit Fixture(ProgramId program, const std::string& script = "")
        : host(Commands(script), out, {}), session(host, program) {}
    static std::vector<platform::ScriptCommand> Commands(const std::string& script) {
        std::istringstream in(script);
        return platform::ParseScript(in);
    }
    std::ostringstream out;
    platform::HeadlessHost host;
    Session session;
};

TEST(GeneralErrorHandler, UsesTheStepOfTheSessionWhenTheErrorHasNoReference) {
    Fixture f(ProgramId::GroupComparison, "line\n");
    try {
        // The scope ends before the catch body runs, yet its step stays in the session because an
        // exception ended it. That is where the 210 comes from.
        const StepScope step(f.session, Ref::WriteHandOff);
        throw platform::RunTimeError(platform::ErrorCode::DiskFull);
    } catch (const platform::RunTimeError& error) {
        GeneralErrorHandler(f.session, error);
    }
    const auto rows = platform::ScreenRowsText(f.host.screen());
    EXPECT_EQ(rows[2], "-->ERROR ... REF: 61         210");
    EXPECT_EQ(rows[4], "PRESS ENTER");
}

TEST(GeneralErrorHandler, ShowsTheDevicesMessageOnTheLineBefore) {
    Fixture f(ProgramId::Frequencies, "line\n");
    GeneralErrorHandler(f.session, platform::RunTimeError(platform::ErrorCode::DeviceUnavailable, 420,
                                                          "lp: Error - no default destination available."));
    const auto rows = platform::ScreenRowsText(f.host.screen());
    // Rows count from 0 here. The device's text takes the row where the report stands in the other
    // tests and moves the report down to rows[3].
    EXPECT_EQ(rows[2], "lp: Error - no default destination available.");
    EXPECT_EQ(rows[3], "ERROR,  REFERENCE: 68        420");
}

TEST(GeneralErrorHandler, OutsideItsStretchesReportsWithoutWaiting) {
    // No script: a wait for Enter would run out of script.
    Fixture f(ProgramId::Regression);
    try {
        const HandlerSuspension suspension(f.session);
        const StepScope step(f.session, Ref::DatabaseOpen);
        throw platform::RunTimeError(platform::ErrorCode::DivisionByZero);
    } catch (const platform::RunTimeError& error) {
        EXPECT_NO_THROW(GeneralErrorHandler(f.session, error));
    }
    const auto rows = platform::ScreenRowsText(f.host.screen());
    EXPECT_EQ(rows[2], "ERROR, REFERENCE: 11         320");
    EXPECT_EQ(rows[4], "");
}

}  // namespace
}  // namespace qv::shell
