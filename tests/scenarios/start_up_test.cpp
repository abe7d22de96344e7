// Start-up of the three programs: title screen, qvent.ini, QVMENU.INI and the hand-off file.
#include "tests/support/scenario.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tests/support/deadline.h"

namespace qv::testing {
namespace {

class StartUp : public ScenarioTest {};

// Continue without a database, then show the screen and quit.
constexpr const char* kNoDatabaseThenScreen = "line\nline c\nscreen\nkey Esc\n";

TEST_F(StartUp, TitleScreenCentresTheSubtitleAndShowsTheDefaultPath) {
    writeStandardMenu();
    writeFile("qvent.ini", "data/\n2\n7,0,0,7\n");
    struct Case {
        const char* program;
        int titleColumn;
        const char* title;
        const char* subtitle;
        int subtitleColumn;
    };
    for (const Case& c : {Case{"QV21AOV1", 36, "QUORVENT", "T-tests, ANOVA, Non-Parametrics", 24},
                          Case{"QV21CROS", 34, "QUORVENT 2.12", "Crosstabulations, Frequencies", 26},
                          Case{"QV21REG", 34, "QUORVENT 2.12", "Simple and Multiple Regression", 25}}) {
        // The title screen is on show during the pause of the menu file step; a screen command
        // waits for the next key wait, so catch it with --trace at the silence.
        const ReplayResult result = run(c.program, "line\nline c\nkey Esc\n", {"--trace"});
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.program << result.err;
        const Screen& title = result.screens.front();
        ASSERT_NE(title.header.find("(silence)"), std::string::npos) << title.header;
        EXPECT_EQ(title.row(12), std::string(c.titleColumn - 1, ' ') + c.title) << c.program;
        EXPECT_EQ(title.row(14), std::string(c.subtitleColumn - 1, ' ') + c.subtitle) << c.program;
        // 29 - 5 / 2 = 26.5, a half to the even neighbour: column 26.
        EXPECT_EQ(title.row(20), std::string(25, ' ') + "Default file path is :data/") << c.program;
        EXPECT_TRUE(result.hasEvent("silence 2.25 s"));
    }
}

TEST_F(StartUp, MissingSettingsFileGivesDefaultsAndNoPathLine) {
    writeStandardMenu();
    const ReplayResult result = run("QV21AOV1", "line\nline c\nkey Esc\n", {"--trace"});
    ASSERT_EQ(result.status, ReplayStatus::Ended);
    EXPECT_EQ(result.screens.front().row(20), "");
    // Default colours: bar 0 on 7 on the menu's first row, text 7 on 0 in the box.
    const ReplayResult menu = run("QV21AOV1", "line\nline c\ncolours\nkey Esc\n");
    const Screen& screen = menu.requested(0);
    EXPECT_EQ(screen.attribute(1, 1), 0x70);
    EXPECT_EQ(screen.attribute(6, 13), 0x07);
}

// A device or a named pipe at the name of a settings file is a file that cannot be opened: the
// defaults, without a wait; the same for the menu file (its missing-file message) and the
// hand-off file (no table handed over).
TEST_F(StartUp, DevicesAndNamedPipesAsSettingsFilesGiveTheDefaults) {
    writeStandardMenu();
    std::filesystem::create_symlink("/dev/zero", directory_ / "qvent.ini");
    ASSERT_EQ(::mkfifo((directory_ / "pass.qvx").c_str(), 0600), 0);
    ReplayResult result;
    FinishesWithin(std::chrono::seconds(30), "start-up with /dev/zero as qvent.ini", [&] {
        result = run("QV21CROS", "line\nline c\ncolours\nkey Esc\n", {"--trace"});
    });
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_EQ(result.screens.front().row(20), "");
    EXPECT_TRUE(result.out.find("Enter dBase III file to use") != std::string::npos);
    const Screen& menu = result.requested(result.screens.size() - 2);
    EXPECT_EQ(menu.attribute(1, 1), 0x70);

    std::filesystem::remove(directory_ / "qvent.ini");
    std::filesystem::remove(directory_ / "QVMENU.INI");
    ASSERT_EQ(::mkfifo((directory_ / "qvent.ini").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((directory_ / "QVMENU.INI").c_str(), 0600), 0);
    FinishesWithin(std::chrono::seconds(30), "start-up with named pipes as qvent.ini and QVMENU.INI", [&] {
        result = run("QV21REG", "line\nline\nline c\nkey Esc\n", {"--trace"});
    });
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_EQ(result.screens.front().row(20), "");
    EXPECT_NE(result.out.find("The file QVMENU.INI is missing or bad...Press Enter"), std::string::npos);
}

TEST_F(StartUp, SettingsColoursAreApplied) {
    writeStandardMenu();
    writeFile("qvent.ini", "\n2\n14,1,15,4\n");
    const ReplayResult result = run("QV21CROS", "line\nline c\ncolours\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended);
    const Screen& screen = result.requested(0);
    EXPECT_EQ(screen.attribute(1, 1), 0x4F);   // bar: 15 on 4
    EXPECT_EQ(screen.attribute(10, 5), 0x1E);  // text: 14 on 1
}

TEST_F(StartUp, ShortSettingsFileKeepsPathAndDefaultColours) {
    writeStandardMenu();
    writeFile("qvent.ini", "C:\\DATA\\\n3\n14,1\n");
    const ReplayResult result = run("QV21REG", "line\nline c\ncolours\nkey Esc\n", {"--trace"});
    ASSERT_EQ(result.status, ReplayStatus::Ended);
    EXPECT_NE(result.screens.front().row(20).find("Default file path is :C:\\DATA\\"), std::string::npos);
    EXPECT_EQ(result.coloured().attribute(1, 1), 0x70);
}

// Colour items that are not numbers would all read as 0, black on black: they are a reading
// failure instead, and the default colours apply.
TEST_F(StartUp, SettingsThatAreNotNumbersGiveTheDefaultColours) {
    writeStandardMenu();
    for (const char* settings : {"\n2\nwhite,black,black,white\n", "\n2\n\x8f\x01\xfe,\x80,~~,\xff\n"}) {
        writeFile("qvent.ini", settings);
        const ReplayResult result = run("QV21CROS", "line\nline c\ncolours\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
        const Screen& screen = result.requested(0);
        EXPECT_EQ(screen.attribute(1, 1), 0x70);   // bar: 0 on 7
        EXPECT_EQ(screen.attribute(10, 5), 0x07);  // text: 7 on 0
    }
}

TEST_F(StartUp, MenuFileWithTwelveEntriesShowsTen) {
    std::string menu;
    for (int i = 1; i <= 12; ++i) menu += "PROG" + std::to_string(i) + ",Program number " + std::to_string(i) + "\n";
    writeFile("QVMENU.INI", menu);
    const ReplayResult result = run("QV21REG", kNoDatabaseThenScreen);
    ASSERT_EQ(result.status, ReplayStatus::Ended);
    const Screen& screen = result.requested(0);
    EXPECT_TRUE(screen.contains("10) Program number 10"));
    EXPECT_FALSE(screen.contains("Program number 11"));
}

TEST_F(StartUp, RunningProgramIsMarkedInTheMenu) {
    writeStandardMenu();
    const ReplayResult result = run("QV21CROS", kNoDatabaseThenScreen);
    const Screen& screen = result.requested(0);
    EXPECT_TRUE(screen.contains("2) >>>Frequencies and contingency tables<<<"));
    EXPECT_TRUE(screen.contains("1) T-tests ANOVA and non-parametric tests"));
}

TEST_F(StartUp, MenuFileWithOneEntryWarnsAndStillListsIt) {
    writeFile("QVMENU.INI", "QV21CROS,Tables\n");
    struct Case {
        const char* program;
        const char* message;
    };
    for (const Case& c : {Case{"QV21AOV1", "WARNING - THE FILE QVMENU.INI IS POSSIBLY BAD..."},
                          Case{"QV21CROS", "WARNING - File QVMENU.INI missing or bad...Press Enter"},
                          Case{"QV21REG", "WARNING - The file QVMENU.INI is missing or bad...Press Enter"}}) {
        const ReplayResult result = run(c.program, std::string("expect ") + c.message + "\nline\nline\nline c\nscreen\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.program << result.err;
        EXPECT_TRUE(result.requested(0).contains("1) ")) << c.program;
    }
}

TEST_F(StartUp, MissingMenuFileEndsTheGroupComparisonButNotTheOthers) {
    const ReplayResult aov = run("QV21AOV1", "expect WARNING - QVMENU.INI FILE IS MISSING, PRESS ENTER\nline\n");
    EXPECT_EQ(aov.status, ReplayStatus::Ended);
    EXPECT_TRUE(aov.hasEvent("beep"));

    const ReplayResult cros = run("QV21CROS", "expect File QVMENU.INI missing or bad...Press Enter\nline\nline\nline c\nscreen\nkey Esc\n");
    ASSERT_EQ(cros.status, ReplayStatus::Ended) << cros.err;
    const Screen& menu = cros.requested(0);
    // No program entries: the two separators stand on consecutive rows, the quit line follows.
    EXPECT_TRUE(menu.contains("E) 3-Dimensional Histogram"));
    EXPECT_TRUE(menu.contains("Esc) QUIT:End the program"));

    const ReplayResult reg = run("QV21REG", "expect The file QVMENU.INI is missing or bad...Press Enter\nline\nline\nline c\nkey Esc\n");
    EXPECT_EQ(reg.status, ReplayStatus::Ended) << reg.err;
}

TEST_F(StartUp, KeysTypedDuringTheTitleScreenAreDiscarded) {
    writeStandardMenu();
    // "b" and Enter typed while the title screen pauses would choose item B; they are dropped.
    const ReplayResult result = run("QV21AOV1", "typeahead b\nline\nline c\nscreen\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    // Had the "b" reached the name question, b.dbf would have been looked for and not found.
    EXPECT_EQ(result.out.find("b.dbf"), std::string::npos);
    EXPECT_FALSE(result.hasEvent("silence 6 s"));
}

TEST_F(StartUp, HandOffFileOpensItsDatabaseWithoutTheDialog) {
    writeStandardMenu();
    writeFile("pass.qvx", "missing.dbf\n");
    for (const char* program : {"QV21AOV1", "QV21CROS", "QV21REG"}) {
        writeFile("pass.qvx", "missing.dbf\n");
        const ReplayResult result = run(program, "screen\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << program << result.err;
        // The handed-over name is looked for at once: not found, with its 6-second pause.
        EXPECT_TRUE(result.hasEvent("silence 6 s")) << program;
        EXPECT_TRUE(result.requested(0).contains("Esc) QUIT:End the program"));
        EXPECT_EQ(exists("pass.qvx"), std::string(program) != "QV21REG") << program;
    }
}

}  // namespace
}  // namespace qv::testing
