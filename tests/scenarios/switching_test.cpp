// Switching between the programs: the hand-off file and the not-found dialog.
#include "tests/support/scenario.h"

#include <filesystem>

#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

class Switching : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeFile("QVMENU.INI", "QV21AOV1,Groups\nQV21CROS,Tables\nQV21REG,Lines\nQV21XXX,Not there\n");
        WriteDbf((directory_ / "PEOPLE.DBF").string(), {{"NAME", 'C', 8}, {"AGE", 'N', 3}},
                 {{false, {"Ann", "31"}}, {false, {"Bob", "45"}}});
    }
};

TEST_F(Switching, OpenDatabaseIsHandedOverAndOpenedWithoutQuestions) {
    const ReplayResult result = run("QV21AOV1", "line PEOPLE\nkey 2\nscreen\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.hasEvent("start QV21CROS"));
    EXPECT_EQ(readFile("pass.qvx"), "PEOPLE.dbf\n");
    const Screen& menu = result.requested(0);
    EXPECT_EQ(menu.row(25), "Database currently open is:PEOPLE.dbf");
}

// The hand-off file is a new file renamed over the name: a link planted there (to an empty file,
// so that start-up hands nothing over, or dangling) is replaced, and its target left as it was.
TEST_F(Switching, ALinkAtTheHandOffFileIsReplacedNotWrittenThrough) {
    writeFile("precious.txt", "");
    for (const char* target : {"precious.txt", "made-through-link.txt"}) {
        std::filesystem::remove(directory_ / "pass.qvx");
        std::filesystem::create_symlink(target, directory_ / "pass.qvx");
        const ReplayResult result = run("QV21AOV1", "line PEOPLE\nkey 2\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
        EXPECT_TRUE(result.hasEvent("start QV21CROS"));
        EXPECT_FALSE(std::filesystem::is_symlink(directory_ / "pass.qvx")) << target;
        EXPECT_EQ(readFile("pass.qvx"), "PEOPLE.dbf\n");
    }
    EXPECT_EQ(readFile("precious.txt"), "");
    EXPECT_FALSE(exists("made-through-link.txt"));
}

// A folder where pass.qvx cannot be written: the message, Enter, and the menu again with the
// table still open.
TEST_F(Switching, AHandOffFileThatCannotBeWrittenKeepsTheMenu) {
    std::filesystem::create_directory(directory_ / "pass.qvx");
    const ReplayResult result = run("QV21AOV1", "line PEOPLE\nkey 2\nscreen\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_FALSE(result.hasEvent("start QV21CROS"));
    EXPECT_TRUE(result.hasEvent("end 0"));
    const Screen& told = result.requested(0);
    EXPECT_TRUE(told.contains("The hand-off file cannot be written: pass.qvx: Is a directory")) << told.text();
    const Screen& menu = result.requested(1);
    EXPECT_TRUE(menu.contains("Esc) QUIT:End the program"));
    EXPECT_TRUE(menu.row(25).find("Active file:PEOPLE.DBF") == 0) << menu.row(25);
}

TEST_F(Switching, NoDatabaseLeavesAStaleHandOffFileInPlace) {
    writeFile("pass.qvx", "OLD.dbf\n");
    // The regression program deletes the file when it reads it; the group comparison keeps it.
    const ReplayResult result = run("QV21AOV1", "key 3\nscreen\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.hasEvent("start QV21REG"));
    EXPECT_FALSE(exists("pass.qvx"));
    EXPECT_TRUE(result.requested(0).contains("No database currently open"));
}

TEST_F(Switching, FromTheRegressionProgramWithNoDatabaseTheNextShowsItsDialog) {
    writeFile("pass.qvx", "PEOPLE.dbf\n");
    // Started with the table, choose A and continue with none, then switch.
    const ReplayResult result =
        run("QV21REG", "key a\nline\nline c\nkey 2\nexpect Enter dBase III file to use (.DBF assumed):\nline\nline c\nkey Esc\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err;
}

TEST_F(Switching, NotFoundDialogAnswersDifferPerProgram) {
    struct Case {
        const char* program;
        const char* key;  // the menu key of the missing program
        const char* message;
        const char* answer;
        bool triesAgain;
    };
    const Case cases[] = {
        {"QV21AOV1", "4", "Program not found.  You may SWAP DISKS now.", "try", true},
        {"QV21AOV1", "4", "Program not found.  You may SWAP DISKS now.", "x", false},
        {"QV21REG", "4", "The program requested is not on disk. You may SWAP DISKS now.", "t", true},
        {"QV21CROS", "4", "Program requested is not on disk. You may SWAP DISKS now.", "", true},
        {"QV21CROS", "4", "Program requested is not on disk. You may SWAP DISKS now.", "try", false},
        {"QV21CROS", "4", "Program requested is not on disk. You may SWAP DISKS now.", "t", true},
    };
    for (const Case& c : cases) {
        // A second try shows the dialog again (cancelled then); any other answer ends the program.
        const std::string script = std::string("line\nline c\nkey ") + c.key + "\nexpect Swapping to QV21XXX module...\nexpect " +
                                   c.message + "\nexpect Choose (C)ancel request or (T)ry again :\nline " + c.answer + "\n" +
                                   (c.triesAgain ? "expect Swapping to QV21XXX module...\nline c\n" : "");
        const ReplayResult result = run(c.program, script);
        EXPECT_EQ(result.status, ReplayStatus::Ended) << c.program << " '" << c.answer << "' " << result.err;
        // Each attempt sounds once: the frequencies program a 100 Hz tone, the others a beep.
        const std::string sound = std::string(c.program) == "QV21CROS" ? "tone 100 Hz 1 ticks" : "beep";
        EXPECT_EQ(std::count(result.events.begin(), result.events.end(), sound), c.triesAgain ? 2 : 1)
            << c.program << " '" << c.answer << "'";
    }
}

TEST_F(Switching, EmptyAnswerToTheGroupComparisonsDialogIsAnError) {
    const ReplayResult result = run("QV21AOV1", "line\nline c\nkey 4\nline\nscreen\nline\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& s = result.requested(0);
    bool found = false;
    for (const auto& row : s.rows) {
        // Error 5 (illegal function call), the reference from column 29.
        if (row.rfind("-->ERROR ... REF: 5 ", 0) == 0) {
            found = true;
            EXPECT_EQ(row.substr(28), " 220");
        }
    }
    EXPECT_TRUE(found) << s.text();
    EXPECT_TRUE(s.contains("PRESS ENTER"));
}

// A table not found leaves the regression program in a stretch without the error handler's wait;
// a switch that cannot start the other program puts the handler back in force.
TEST_F(Switching, AFailedStartPutsTheErrorHandlerBackInForce) {
    const ReplayResult result = run("QV21REG", "line NOSUCH\nkey 4\nexpect The program requested is not on disk.\nline\n"
                                               "expect ERROR, REFERENCE: 5\nexpect Press Enter\nline\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.hasEvent("end 1"));
}

}  // namespace
}  // namespace qv::testing
