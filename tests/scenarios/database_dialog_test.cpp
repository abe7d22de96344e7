// The database selection dialog, the status lines and the missing-value definitions.
#include "tests/support/scenario.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tests/support/deadline.h"

#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

// Plays scripted answers and keys to the three programs and compares the screens they draw with
// the expected text and colours. A test writes its tables, qvent.ini or .mv files into the scratch
// directory first, then run() takes a program name and a script whose "screen" and "colours" steps
// record what is displayed at that moment. requested(n) hands those recordings back, counted from
// 0. The menu written in SetUp is where a script arrives once the dialog is over, and "key Esc"
// leaves it there.
class DatabaseDialog : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
    }
    void writePeople(const std::string& name = "PEOPLE.DBF") {
        // Cy is marked deleted and Bob's SCORE is blank, so the header counts 3 records although
        // only two are live. A name with a directory in it needs that directory to exist
        // beforehand.
        WriteDbf((directory_ / name).string(), {{"NAME", 'C', 8}, {"AGE", 'N', 3}, {"SCORE", 'N', 5}},
                 {{false, {"Ann", "31", "7.5"}}, {true, {"Cy", "99", "1"}}, {false, {"Bob", "45", ""}}});
    }
};

TEST_F(DatabaseDialog, ListsTheTablesAndAsksForAName) {
    writePeople();
    writePeople("survey.dbf");
    writeFile("notes.txt", "not a table\n");
    // The screen is taken at the name prompt, before any answer. The empty line then brings up the
    // choice question, c continues without a database, and Esc quits from the menu.
    const ReplayResult result = run("QV21AOV1", "screen\nline\nline c\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& s = result.requested(0);
    // 24 characters of title, 48 blanks and 8 of name make exactly 80 columns.
    EXPECT_EQ(s.row(1), "STATISTICS:t-test, ANOVA" + std::string(48, ' ') + "QUORVENT");
    // The header fills row 1, so its empty line is row 2; the listing title stands on row 3 as
    // in the other two programs.
    EXPECT_EQ(s.row(2), "");
    EXPECT_EQ(s.row(3), "FILES *.DBF");
    // Names keep the case they have on disk, and the extension matches in either case. The second
    // name starts at column 21: 10 characters and 10 blanks.
    EXPECT_EQ(s.row(6), "PEOPLE.DBF          survey.dbf");
    EXPECT_EQ(s.row(9), "Enter database to use (.DBF assumed):");
    EXPECT_FALSE(s.contains("notes.txt"));
}

// The name is typed with the editing keys of a line read: a mistake mended with Home, Del and End.
TEST_F(DatabaseDialog, TheNameIsEditedAsItIsTyped) {
    writePeople();
    // Home and Del turn XEOPL into EOPL, P goes in at the front to give PEOPL, and E at the end
    // completes PEOPLE. If typing replaced characters instead of inserting them, the result would
    // be POPLE. The text itself is checked by the expect steps inside the script.
    const ReplayResult result = run("QV21REG", "type XEOPL\nkey Home\nkey Del\ntype P\nkey End\ntype E\n"
                                               "expect use (.DBF assumed):PEOPLE\nline\nexpect PEOPLE.dbf\nkey Esc\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err;
}

TEST_F(DatabaseDialog, EachProgramHasItsOwnTexts) {
    writeFile("qvent.ini", "./\n");
    const ReplayResult cros = run("QV21CROS", "screen\nline\nline c\nkey Esc\n");
    const Screen& c = cros.requested(0);
    EXPECT_EQ(c.row(1), "Contingency Table Analysis" + std::string(40, ' ') + "QUORVENT 2.12");
    EXPECT_EQ(c.row(3), "Files ./*.DBF");
    EXPECT_TRUE(c.contains("No .DBF files were found on this directory..."));
    EXPECT_TRUE(c.contains("Enter dBase III file to use (.DBF assumed):"));

    const ReplayResult reg = run("QV21REG", "screen\nline\nline c\nkey Esc\n");
    const Screen& r = reg.requested(0);
    // This program draws no header line, so its listing title stands one row higher than in the
    // others.
    EXPECT_EQ(r.row(1), "");
    EXPECT_EQ(r.row(2), "FILES ./*.DBF");

    const ReplayResult aov = run("QV21AOV1", "screen\nline\nline c\nkey Esc\n");
    EXPECT_TRUE(aov.requested(0).contains("No .DBF files found on this directory..."));
}

TEST_F(DatabaseDialog, EmptyAnswerOffersContinueOrEnd) {
    // x, and "C " with its blank, are no choice: a beep and the name question again.
    const ReplayResult result = run("QV21AOV1", "line\nline x\nline\nline C \nline\nscreen\nline c\nscreen\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    // One beep each for x and "C "; the final small c is accepted without one. As a refused choice
    // leads back to the name prompt, the script needs another empty line to reach the question
    // again.
    EXPECT_EQ(std::count(result.events.begin(), result.events.end(), "beep"), 2);
    const Screen& question = result.requested(0);
    EXPECT_TRUE(question.contains("No database specified..."));
    EXPECT_TRUE(question.contains("Choose (C)ontinue with no database open"));
    EXPECT_TRUE(question.contains("or     (E)nd the program"));
    EXPECT_TRUE(question.contains("Enter letter of choice:"));
    EXPECT_EQ(result.requested(1).row(25), "NO DATABASE IN USE");

    const ReplayResult end = run("QV21CROS", "line\nline e\n");
    EXPECT_EQ(end.status, ReplayStatus::Ended);
    // The menu's quit line must be absent: e ends the program from the dialog itself, and the
    // script sends no Esc.
    EXPECT_FALSE(end.finalScreen().contains("Esc) QUIT"));
}

// A header of a thousand fields: "FIELDS= 1000" ends in column 79 (the blank after the number is
// left out), so the status line never scrolls the menu up.
TEST_F(DatabaseDialog, TheStatusLineStopsAtColumn79) {
    std::vector<DbfField> fields;
    std::vector<std::string> values;
    for (int f = 1; f <= 1000; ++f) {
        fields.push_back({"F" + std::to_string(f), 'N', 1});
        values.push_back("1");
    }
    WriteDbf((directory_ / "WIDE.DBF").string(), fields, {{false, values}});
    const ReplayResult aov = run("QV21AOV1", "line wide\nscreen\nkey Esc\n");
    ASSERT_EQ(aov.status, ReplayStatus::Ended) << aov.err;
    const Screen& s = aov.requested(0);
    // RECORDS starts at column 35 whatever the length of the name, and FIELDS at column 68, so the
    // 12 characters of "FIELDS= 1000" end exactly at 79.
    EXPECT_EQ(s.row(25), "Active file:WIDE.DBF              RECORDS= 1" + std::string(23, ' ') + "FIELDS= 1000") << s.text();
    EXPECT_EQ(s.row(1).rfind("Choose menu option", 0), 0u) << s.text();
}

TEST_F(DatabaseDialog, OpensATableAndShowsItInTheStatusLines) {
    writePeople();
    const ReplayResult aov = run("QV21AOV1", "line people\ncolours\nkey Esc\n");
    ASSERT_EQ(aov.status, ReplayStatus::Ended) << aov.err;
    const Screen& s = aov.requested(0);
    // The name as built (the typed answer and ".dbf") in capitals; the file was found without
    // regard to case. Deleted records count: the header holds 3.
    EXPECT_EQ(s.row(25), "Active file:PEOPLE.DBF            RECORDS= 3" + std::string(23, ' ') + "FIELDS= 3");
    EXPECT_EQ(s.attribute(25, 1), 0x70);
    // The text ends at column 76 here, so this checks that the bar's colour runs on over the
    // blanks to column 79.
    EXPECT_EQ(s.attribute(25, 79), 0x70);

    const ReplayResult cros = run("QV21CROS", "line people\nscreen\nkey Esc\n");
    // Unlike QV21AOV1, this program shows the name in the case it was typed, without the counts.
    EXPECT_EQ(cros.requested(0).row(25), "Database currently open is:people.dbf");
}

TEST_F(DatabaseDialog, ReadingLineShowsTheTypedAnswer) {
    writePeople();
    // The definitions make the program stop for Enter after reading, which keeps the reading line
    // on the screen long enough to record. The second "line" step answers that stop.
    writeFile("PEOPLE.MV", "AGE: 99\n");
    const ReplayResult result = run("QV21REG", "line   people  \ncolours\nline\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& s = result.requested(0);
    // The blanks typed before the name are gone.
    EXPECT_EQ(s.row(1), "Reading file...people");
    EXPECT_EQ(s.attribute(1, 79), 0x70);
    EXPECT_EQ(s.attribute(1, 80), 0x07);
}

TEST_F(DatabaseDialog, NamesAreBuiltWithTheDefaultPathAndTheExtension) {
    std::filesystem::create_directories(directory_ / "sub");
    writePeople("sub/PEOPLE.DBF");
    writeFile("qvent.ini", "sub/\n");
    struct Case {
        const char* answer;
        const char* name;
        bool found;
    };
    // A bare name gets the default path, while one containing a slash or backslash is used as
    // typed. The extension is added even when the answer already has it, giving people.dbf.dbf.
    // "./people" bypasses sub/, and the directory itself holds no such table.
    for (const Case& c : {Case{"people", "sub/people.dbf", true}, Case{"sub/people", "sub/people.dbf", true},
                          Case{"sub\\people", "sub\\people.dbf", true}, Case{"people.dbf", "sub/people.dbf.dbf", false},
                          Case{"./people", "./people.dbf", false}}) {
        const ReplayResult result = run("QV21CROS", std::string("line ") + c.answer + "\nscreen\nkey Esc\n", {"--trace"});
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.answer << result.err;
        if (c.found) {
            // With --trace the recordings also include screens the script did not ask for, so the
            // wanted one is counted from the end: the last but one.
            EXPECT_EQ(result.requested(result.screens.size() - 2).row(25), std::string("Database currently open is:") + c.name) << c.answer;
        } else {
            // By the time of the "screen" step the message has given way to the menu, so it is
            // looked for in the whole traced output.
            EXPECT_NE(result.out.find(std::string("No dBASE III file found named:") + c.name), std::string::npos) << c.answer;
            EXPECT_TRUE(result.hasEvent("silence 6 s")) << c.answer;
            EXPECT_EQ(result.requested(result.screens.size() - 2).row(25), "No database currently open") << c.answer;
        }
    }
}

TEST_F(DatabaseDialog, NotFoundWaitsSixSecondsAndLeavesNoDatabase) {
    const ReplayResult result = run("QV21AOV1", "line nothere\nscreen\nkey Esc\n", {"--trace"});
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    bool shown = false;
    for (const Screen& s : result.screens) {
        // A header with "(silence)" marks a screen recorded during a pause, which proves the
        // message is on display while the program waits.
        if (s.header.find("(silence)") != std::string::npos && s.contains("No database found named:nothere.dbf")) shown = true;
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(result.hasEvent("silence 6 s"));
}

// A named pipe or a device is no table: not found, never waited on.
TEST_F(DatabaseDialog, ANamedPipeOrADeviceTypedAsATableIsNotFound) {
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(::mkfifo((directory_ / "PIPE.dbf").c_str(), 0600), 0);
    // Reading /dev/zero never comes to an end; the link gives the device a name the dialog can
    // build.
    std::filesystem::create_symlink("/dev/zero", directory_ / "ZERO.dbf");
    for (const char* name : {"PIPE", "ZERO"}) {
        ReplayResult result;
        // A failure here would be a hang rather than a wrong screen, hence the deadline around the
        // run.
        FinishesWithin(std::chrono::seconds(30), std::string("typing ") + name, [&] {
            result = run("QV21AOV1", std::string("line ") + name + "\nscreen\nkey Esc\n", {"--trace"});
        });
        ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
        EXPECT_NE(result.out.find(std::string("No database found named:") + name + ".dbf"), std::string::npos) << name;
        EXPECT_EQ(result.requested(result.screens.size() - 2).row(25), "NO DATABASE IN USE") << name;
    }
}

TEST_F(DatabaseDialog, AFileThatIsNoTableCountsAsOpenWithNothingInIt) {
    // A dBASE III table begins with byte 3, not 2.
    writeFile("BROKEN.DBF", std::string("\x02") + std::string(40, '\0'));
    const ReplayResult result = run("QV21AOV1", "line broken\nscreen\nkey b\nline\nkey Esc\n", {"--trace"});
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_NE(result.out.find("No database found named:broken.dbf"), std::string::npos);
    const Screen& s = result.requested(result.screens.size() - 2);
    // The not-found message is given, yet the name stays in the status line with zero counts. A
    // file that does not exist leaves "NO DATABASE IN USE" instead.
    EXPECT_EQ(s.row(25), "Active file:BROKEN.DBF            RECORDS= 0" + std::string(23, ' ') + "FIELDS= 0");
}

TEST_F(DatabaseDialog, ATruncatedTableSaysHowManyRecordsCanBeRead) {
    DbfOptions cut;
    // 32 bytes of header, 32 for the one field and 1 terminator come to 65. Each record takes 5
    // (the deletion mark and 4 of X), so two whole records reach 75 and the cut at 77 leaves 2
    // bytes of the third, which is not counted.
    cut.truncateTo = 32 + 32 + 1 + 5 + 5 + 2;
    WriteDbf((directory_ / "CUT.DBF").string(), {{"X", 'N', 4}}, {{false, {"1"}}, {false, {"2"}}, {false, {"3"}}}, cut);
    const ReplayResult result = run("QV21AOV1", "line cut\nscreen\nkey Esc\n", {"--trace"});
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_NE(result.out.find("Warning: the file is cut short; only 2 of its 3 records can be read."),
              std::string::npos);
    EXPECT_NE(result.requested(result.screens.size() - 2).row(25).find("RECORDS= 2"), std::string::npos);
}

TEST_F(DatabaseDialog, MissingValueDefinitionsAreShownInColumns) {
    writePeople();
    // Small letters match capitals; a later line wins; a name that is no field is passed over;
    // a blank line ends the reading.
    writeFile("people.mv", "age: 99\n score:  0 \nAGE:98\nHEIGHT: 1\n\nNAME: X\n");
    struct Case {
        const char* program;
        const char* prompt;
    };
    for (const Case& c : {Case{"QV21AOV1", "Please press enter..."}, Case{"QV21CROS", "Press Enter"},
                          Case{"QV21REG", "Press Enter..."}}) {
        const ReplayResult result = run(c.program, "line PEOPLE\ncolours\nline\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.program << result.err;
        const Screen& s = result.requested(0);
        std::string rule;
        // The line character takes several bytes in UTF-8, so the rule is built by appending
        // strings, not with a character count.
        for (int i = 0; i < 79; ++i) rule += "─";
        // The reading line fills 79 columns, so the empty line that follows only ends it.
        EXPECT_EQ(s.row(2), rule) << c.program;
        EXPECT_EQ(s.row(3), "Missing Values Defined for database:PEOPLE.dbf") << c.program;
        EXPECT_EQ(s.row(4), rule) << c.program;
        // Fields start at columns 1, 20 and 40. A colon follows the name of a character field and
        // # that of a numeric one; NAME has no code because its line comes after the blank one.
        EXPECT_EQ(s.row(5), "NAME:" + std::string(14, ' ') + "AGE#98" + std::string(14, ' ') + "SCORE#0") << c.program;
        EXPECT_EQ(s.row(25), c.prompt) << c.program;
        EXPECT_EQ(s.attribute(5, 1), 0x0F);   // the name in 15 on 0
        // AGE# fills columns 20 to 23, so column 24 is the first digit of 98.
        EXPECT_EQ(s.attribute(5, 24), 0x07);  // the code in 7 on 0
    }
}

TEST_F(DatabaseDialog, MissingValueDisplayStartsANewLineForAFifthField) {
    WriteDbf((directory_ / "WIDE.DBF").string(),
             {{"ONE", 'N', 2}, {"TWO", 'N', 2}, {"THREE", 'N', 2}, {"FOUR", 'N', 2}, {"FIVE", 'C', 2}, {"SIX", 'N', 2}},
             {});
    // After FOUR (no code) the next field would start at column 80: it goes to the next line.
    writeFile("WIDE.MV", "ONE: 1\nSIX: 6\n");
    const ReplayResult result = run("QV21AOV1", "line wide\nscreen\nline\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    const Screen& s = result.requested(0);
    // Fields without a code are listed too, and the gaps shrink or grow to keep the starts at 20,
    // 40 and 60: 14 blanks after ONE#1, 16 after TWO#.
    EXPECT_EQ(s.row(5), "ONE#1" + std::string(14, ' ') + "TWO#" + std::string(16, ' ') + "THREE#" +
                            std::string(14, ' ') + "FOUR#");
    EXPECT_EQ(s.row(6), "FIVE:" + std::string(14, ' ') + "SIX#6");
}

TEST_F(DatabaseDialog, WithoutAMissingValueFileNothingIsShown) {
    writePeople();
    // No Enter follows the name in this script, so the menu has to come up without a stop.
    const ReplayResult result = run("QV21AOV1", "line people\nscreen\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_EQ(result.out.find("Missing Values Defined"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
