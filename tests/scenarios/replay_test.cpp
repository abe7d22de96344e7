// The scripted runner's own outcomes: commands left at the end, script faults, the program's end.
#include "tests/support/scenario.h"

namespace qv::testing {
namespace {

class Replay : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
    }
};

TEST_F(Replay, CommandsLeftWhenTheProgramHasEndedFailTheRun) {
    // Esc in the database dialog's menu ends the program; what follows never runs.
    const struct {
        const char* tail;
        const char* named;
    } cases[] = {
        {"expect this text is nowhere\n", "script line 4: the program ended before 'expect this text is nowhere' ran"},
        {"expect No database currently open\n", "script line 4: the program ended before 'expect No database"},
        {"\n# a comment\nscreen\nline x\n", "script line 6: the program ended before 'screen' ran"},
        {"line more\n", "script line 4: the program ended before 'line more' ran"},
    };
    for (const auto& c : cases) {
        const ReplayResult result = run("QV21REG", std::string("line\nline c\nkey Esc\n") + c.tail);
        EXPECT_EQ(result.status, ReplayStatus::CommandsLeft) << c.tail;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_EQ(result.finalScreen().header.rfind("=== screen final", 0), 0u);
    }
    // Nothing left: a normal end.
    EXPECT_EQ(run("QV21REG", "line\nline c\nkey Esc\n").status, ReplayStatus::Ended);
}

TEST_F(Replay, ASnapshotThatCannotBeSavedIsAScriptError) {
    const ReplayResult result = run("QV21REG", "line\nline c\nsnapshot no-such-folder/menu.png\nkey Esc\n");
    EXPECT_EQ(result.status, ReplayStatus::Usage);
    EXPECT_NE(result.err.find("script line 3: cannot save the snapshot no-such-folder/menu.png"), std::string::npos)
        << result.err;
    // The program knows nothing of it: no error report, no beep.
    EXPECT_FALSE(result.finalScreen().contains("ERROR"));
    EXPECT_FALSE(result.hasEvent("beep"));

    const ReplayResult saved = run("QV21REG", "line\nline c\nsnapshot menu.png\nkey Esc\n");
    EXPECT_EQ(saved.status, ReplayStatus::Ended) << saved.err;
    EXPECT_TRUE(exists("menu.png"));
}

// The program's own end is an event with its exit status; the runner's status stays 0 for both.
TEST_F(Replay, TheProgramsEndIsAnEventWithItsStatus) {
    const struct {
        const char* settings;  // qvent.ini, or none
        const char* program;
        const char* script;
        std::vector<std::string> events;  // the start and end events, in order
    } cases[] = {
        {nullptr, "QV21REG", "line\nline c\nkey Esc\n", {"end 0"}},
        {nullptr, "QV21CROS", "line\nline e\n", {"end 0"}},  // "E" in the database dialog
        // A colour the screen refuses: the error handler reports it and waits for Enter.
        {"\n2\n99,0,0,7\n", "QV21AOV1", "line\n", {"end 1"}},
        // A switch is no end: only the last program ends.
        {nullptr, "QV21AOV1", "line\nline c\nkey 3\nline\nline c\nkey Esc\n", {"start QV21REG", "end 0"}},
    };
    for (const auto& c : cases) {
        if (c.settings != nullptr) writeFile("qvent.ini", c.settings);
        const ReplayResult result = run(c.program, c.script);
        EXPECT_EQ(result.status, ReplayStatus::Ended) << c.program << " " << result.err;
        std::vector<std::string> seen;
        for (const std::string& event : result.events) {
            if (event.rfind("start ", 0) == 0 || event.rfind("end ", 0) == 0) seen.push_back(event);
        }
        EXPECT_EQ(seen, c.events) << c.program << " " << c.script;
        std::filesystem::remove(directory_ / "qvent.ini");
    }
}

}  // namespace
}  // namespace qv::testing
