// The main of a real program: a fault that escapes the program is reported after the terminal is
// given back.
#include "apps/terminal_main/terminal_main.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace qv::apps {
namespace {

// Stands for the terminal host: says when it is gone.
struct Terminal {
    std::ostream& log;
    ~Terminal() { log << "terminal restored\n"; }
};

TEST(TerminalMain, AnEscapedFaultIsReportedOnOneLineAfterTheTerminalIsRestored) {
    std::ostringstream err;
    const int status = RunGuarded("QV21REG", err, [&]() -> int {
        Terminal terminal{err};
        return std::vector<int>{}.at(3);
    });
    EXPECT_EQ(status, kFaultEnd);
    const std::string text = err.str();
    EXPECT_EQ(text.rfind("terminal restored\nQV21REG: ended by a fault: ", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;

    std::ostringstream unknown;
    EXPECT_EQ(RunGuarded("QV21CROS", unknown, []() -> int { throw 42; }), kFaultEnd);
    EXPECT_EQ(unknown.str(), "QV21CROS: ended by a fault of unknown kind\n");
}

TEST(TerminalMain, TheProgramsOwnStatusPassesThrough) {
    std::ostringstream err;
    EXPECT_EQ(RunGuarded("QV21AOV1", err, [] { return 1; }), 1);
    EXPECT_EQ(RunGuarded("QV21AOV1", err, [] { return 0; }), 0);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace qv::apps
