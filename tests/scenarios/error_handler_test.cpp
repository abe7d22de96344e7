// Run-time errors that reach the general error handler.
#include "tests/support/scenario.h"

namespace qv::testing {
namespace {

class ErrorHandler : public ScenarioTest {};

// A colour the screen does not accept fails at its first use, when the menu-file step sets the
// text colours (step 120).
TEST_F(ErrorHandler, EachProgramPrintsItsLabelWithTheReferenceAtColumn29) {
    writeFile("QVMENU.INI", "QV21AOV1,Groups\nQV21CROS,Tables\nQV21REG,Lines\n");
    writeFile("qvent.ini", "\n2\n99,0,0,7\n");
    struct Case {
        const char* program;
        const char* line;
        const char* prompt;
    };
    for (const Case& c : {Case{"QV21AOV1", "-->ERROR ... REF: 5          120", "PRESS ENTER"},
                          Case{"QV21CROS", "ERROR,  REFERENCE: 5         120", "Press Enter"},
                          Case{"QV21REG", "ERROR, REFERENCE: 5          120", "Press Enter"}}) {
        const ReplayResult result = run(c.program, "screen\nline\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.program << result.err;
        const Screen& s = result.requested(0);
        EXPECT_TRUE(s.contains(c.line)) << c.program << "\n" << s.text();
        EXPECT_TRUE(s.contains(c.prompt)) << c.program;
        EXPECT_TRUE(result.hasEvent("beep")) << c.program;
    }
}

}  // namespace
}  // namespace qv::testing
