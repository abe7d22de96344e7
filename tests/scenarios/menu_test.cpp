// The main menu: box geometry, keys, highlight, refusals and help.
#include "tests/support/golden.h"
#include "tests/support/scenario.h"

#include <filesystem>

#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

class Menu : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
    }
    // Runs `keys` (script lines) on the menu of `program` with no database open.
    ReplayResult onMenu(const std::string& program, const std::string& keys, const std::vector<std::string>& options = {}) {
        return run(program, "line\nline c\n" + keys, options);
    }
    // The row of the highlighted line: bar colours at column 40, inside every line's highlight.
    static int HighlightedRow(const Screen& screen) {
        for (int row = 2; row <= 23; ++row) {
            if (screen.attribute(row, 40) == 0x70) return row;
        }
        return 0;
    }
};

TEST_F(Menu, BoxIsDrawnWithBoxCharactersAtItsGeometry) {
    // 4 own items + 3 entries + quit = 8 lines: top row (20 - 8) / 2 = 6. The widest line is
    // "C) Multiple Linear Regression analysis" (38): left column (78 - 38) / 2 = 20, the box
    // spans columns 20 to 61. The limits text (58) and the identity (21) fill row 24 exactly.
    writeFile("QVMENU.INI", "QV21AOV1,Groups\nQV21CROS,Tables\nQV21REG,Lines\n");
    const ReplayResult result = onMenu("QV21REG", "colours\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    ExpectGoldenScreen(result.coloured(), "menu/regression_menu.txt", true);
}

TEST_F(Menu, LimitsAndIdentityRowsOfEachProgram) {
    const ReplayResult aov = onMenu("QV21AOV1", "screen\nkey Esc\n");
    EXPECT_EQ(aov.requested(0).row(24), "Maximum number of cases for this routine is: 4000 " + std::string(21, ' ') + "QV21AOV1");
    EXPECT_EQ(aov.requested(0).row(25), "NO DATABASE IN USE");
    const ReplayResult cros = onMenu("QV21CROS", "screen\nkey Esc\n");
    EXPECT_EQ(cros.requested(0).row(24),
              "On Screen tables up to 7 x 10, Print up to 15 x 120" + std::string(6, ' ') + "QV21CROS:QUORVENT 2.12");
}

TEST_F(Menu, ALongDatabaseNameStopsAtColumn79OfRow25) {
    // Row 25 holds "Database currently open is:" (27) and the name up to column 79, so the
    // screen never scrolls: a name of 53 characters would end in column 80, one of 60 beyond it.
    for (const int nameLength : {52, 53, 60}) {
        const std::string directory = std::string(static_cast<size_t>(nameLength - 6), 'd') + "/";
        std::filesystem::create_directory(directory_ / directory);
        WriteDbf((directory_ / directory / "T.DBF").string(), {{"X", 'N', 3}}, {{false, {"1"}}});
        writeFile("qvent.ini", directory + "\n");
        for (const char* program : {"QV21CROS", "QV21REG"}) {
            const ReplayResult result = run(program, "line T\nscreen\nkey Esc\n");
            ASSERT_EQ(result.status, ReplayStatus::Ended) << program << result.err;
            const Screen& s = result.requested(0);
            const std::string line = "Database currently open is:" + directory + "T.dbf";
            EXPECT_EQ(s.row(25), line.substr(0, 79)) << program << " " << nameLength;
            EXPECT_EQ(s.row(1).rfind("Choose menu option", 0), 0u) << program << " " << nameLength << s.text();
        }
    }
}

TEST_F(Menu, ArrowKeysMoveAndWrapTheHighlight) {
    // 6 items + 3 entries + quit = 10 lines: top row 5, line i on row 5 + i, entries one lower,
    // the quit line two lower (row 17).
    struct Case {
        const char* keys;
        int row;
    };
    for (const Case& c : {Case{"", 6}, Case{"key Down\n", 7}, Case{"key Left\n", 7}, Case{"key Right\n", 17},
                          Case{"key Up\n", 17}, Case{"key PgDn\nkey PgDn\n", 8}, Case{"key End\n", 17},
                          Case{"key End\nkey Down\n", 6}, Case{"key Down\nkey Down\nkey Home\n", 6},
                          Case{"key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n", 13}}) {
        const ReplayResult result = onMenu("QV21AOV1", std::string(c.keys) + "colours\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << c.keys << result.err;
        EXPECT_EQ(HighlightedRow(result.requested(0)), c.row) << c.keys;
    }
}

TEST_F(Menu, EndHighlightsQuitAndEnterThenEnds) {
    const ReplayResult result = onMenu("QV21AOV1", "key End\nkey Enter\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended);
    EXPECT_EQ(result.finalScreen().row(1), "");
}

TEST_F(Menu, EscEndsAtOnce) {
    const ReplayResult result = onMenu("QV21CROS", "key Esc\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended);
    EXPECT_EQ(result.finalScreen().text().find("QUIT"), std::string::npos);
}

TEST_F(Menu, LettersChooseAtOnceButNeverTheQuitLine) {
    // "a" runs item A, the database dialog, at once.
    const ReplayResult a = onMenu("QV21REG", "key a\nexpect Enter dBase III file to use (.DBF assumed):\nline\nline c\nkey Esc\n");
    EXPECT_EQ(a.status, ReplayStatus::Ended) << a.err;
    // "e" is no item of the regression program and never the quit line: ignored.
    const ReplayResult e = onMenu("QV21REG", "key e\nexpect Esc) QUIT:End the program\nkey Esc\n");
    EXPECT_EQ(e.status, ReplayStatus::Ended) << e.err;
    // Only the title pause and the end: no beep, no sound for the ignored key.
    EXPECT_EQ(e.events, (std::vector<std::string>{"silence 2.25 s", "end 0"}));
}

TEST_F(Menu, DigitChoosesTheMenuFileLine) {
    // "1" is the group comparison's own entry: refused with a beep, line 1 highlighted again.
    const ReplayResult own = onMenu("QV21AOV1", "key Down\nkey 1\ncolours\nkey Esc\n");
    EXPECT_TRUE(own.hasEvent("beep"));
    EXPECT_EQ(HighlightedRow(own.requested(0)), 6);
    // "2" switches to the frequencies program at once.
    const ReplayResult other = onMenu("QV21AOV1", "key 2\nline\nline c\nkey Esc\n");
    EXPECT_EQ(other.status, ReplayStatus::Ended) << other.err;
    EXPECT_TRUE(other.hasEvent("start QV21CROS"));
}

TEST_F(Menu, TenthMenuFileEntryCannotBeTyped) {
    std::string menu;
    for (int i = 1; i <= 10; ++i) menu += "PROG" + std::to_string(i) + ",Program " + std::to_string(i) + "\n";
    writeFile("QVMENU.INI", menu);
    // "1" gives the first entry, which is not on disk: the not-found dialog of the program.
    const ReplayResult result = onMenu("QV21CROS", "key 1\nexpect Swapping to PROG1 module...\nline x\n");
    EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err;
}

TEST_F(Menu, ItemsNeedingADatabaseAreRefused) {
    // The group comparison beeps for B, C and E and runs A, D and F.
    for (const char* key : {"b", "c", "e"}) {
        const ReplayResult result = onMenu("QV21AOV1", std::string("key ") + key + "\nkey Esc\n");
        EXPECT_TRUE(result.hasEvent("beep")) << key;
    }
    // The frequencies and regression programs show the row-25 line and pause 2.25 seconds.
    for (const char* program : {"QV21CROS", "QV21REG"}) {
        const ReplayResult result = onMenu(program, "key b\n", {"--trace"});
        ASSERT_EQ(result.status, ReplayStatus::ScriptRanOut) << program;
        bool shown = false;
        for (const Screen& s : result.screens) {
            shown = shown || s.row(25).rfind("Routine requires that you open a database first . . .", 0) == 0;
        }
        EXPECT_TRUE(shown) << program;
        EXPECT_EQ(std::count(result.events.begin(), result.events.end(), "silence 2.25 s"), 2) << program;
    }
}

TEST_F(Menu, HelpRunsTheViewerWithTheTextAttribute) {
    writeFile("qvent.ini", "\n2\n14,1,0,7\n");
    const ReplayResult result = onMenu("QV21CROS", "key Down\nkey F1\ncolours\nkey Esc\n");
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.hasEvent("help hypview quorvent.hlp / 30"));
    // After help the highlight is back on line 1.
    const Screen& s = result.requested(0);
    EXPECT_EQ(s.attribute(7, 40), 0x70);
}

// The attribute is rounded as the colours are when applied (a half to even): 6.5 on 1.5 is 6 on 2,
// attribute 2 * 16 + 6 = 38, in every program.
TEST_F(Menu, HelpAttributeRoundsTheColoursAsTheScreenDoes) {
    writeFile("qvent.ini", "\n2\n6.5,1.5,0,7\n");
    for (const char* program : {"QV21AOV1", "QV21CROS", "QV21REG"}) {
        const ReplayResult result = onMenu(program, "colours\nkey F1\nkey Esc\n");
        ASSERT_EQ(result.status, ReplayStatus::Ended) << program << result.err;
        EXPECT_TRUE(result.hasEvent("help hypview quorvent.hlp / 38")) << program;
        EXPECT_EQ(result.requested(0).attribute(23, 1), 38) << program;  // a blank cell of normal text
    }
}

TEST_F(Menu, HelpInTheGroupComparisonLeavesTheStatusLineOff) {
    const ReplayResult result = onMenu("QV21AOV1", "key F1\nscreen\nkey Esc\n");
    EXPECT_TRUE(result.hasEvent("help hypview quorvent.hlp / 7"));
    EXPECT_EQ(result.requested(0).row(25), "");
}

}  // namespace
}  // namespace qv::testing
