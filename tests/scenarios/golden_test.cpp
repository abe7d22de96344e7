// The golden comparer's colours: rows of attributes written as runs of one colour, and a changed
// colour failing with the row it changed.
#include "tests/support/golden.h"

#include <cstdlib>

#include <gtest/gtest-spi.h>

namespace qv::testing {
namespace {

std::string Repeat(const std::string& pair, int cells) {
    std::string row;
    for (int i = 0; i < cells; ++i) row += pair;
    return row;
}

TEST(ColourRuns, RowsAsRunsTheUsualWholeRowsLeftOut) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string runs;
    };
    const std::string plain = Repeat("07", 80), bar = Repeat("70", 79) + "07";
    const Case cases[] = {
        {"every row in one colour", std::vector<std::string>(25, plain), "colours (rows not listed: 1-80 07)\n"},
        // Rows next to each other that are the same share a line; a single cell has no range.
        {"bars at the top and bottom",
         [&] {
             std::vector<std::string> rows(25, plain);
             rows[0] = rows[23] = rows[24] = bar;
             rows[6] = Repeat("07", 21) + Repeat("70", 39) + Repeat("07", 20);
             return rows;
         }(),
         "colours (rows not listed: 1-80 07)\n"
         "row 1: 1-79 70, 80 07\n"
         "row 7: 1-21 07, 22-60 70, 61-80 07\n"
         "rows 24-25: 1-79 70, 80 07\n"},
        // The colour that fills the most whole rows is the one left out, not always 07.
        {"most rows in the bar colours",
         [&] {
             std::vector<std::string> rows(25, Repeat("70", 80));
             rows[1] = rows[2] = plain;
             rows[3] = "1f" + Repeat("70", 79);
             return rows;
         }(),
         "colours (rows not listed: 1-80 70)\n"
         "rows 2-3: 1-80 07\n"
         "row 4: 1 1f, 2-80 70\n"},
        // With no row in one colour every row is listed.
        {"no whole row", std::vector<std::string>(3, "0770" + Repeat("07", 38)),
         "colours\n"
         "rows 1-3: 1 07, 2 70, 3-40 07\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourRuns(c.rows), c.runs) << c.name;
}

// A small screen in the golden file support/colour_bar.txt: a title bar on row 1, a highlighted
// line on row 3.
Screen BarScreen() {
    Screen screen;
    screen.rows.assign(25, "");
    screen.rows[0] = "QUORVENT";
    screen.rows[2] = "  A) First item";
    screen.attributes.assign(25, Repeat("07", 80));
    screen.attributes[0] = Repeat("70", 79) + "07";
    screen.attributes[2] = Repeat("07", 2) + Repeat("70", 13) + Repeat("07", 65);
    return screen;
}

TEST(GoldenColours, TheSameColoursPassAndAChangedColourFailsNamingItsRow) {
    Screen screen = BarScreen();
    ExpectGoldenScreen(screen, "support/colour_bar.txt", true);
    // Under QV_UPDATE_GOLDEN=1 the comparison writes the file: the changed screen is not compared.
    const char* update = std::getenv("QV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") GTEST_SKIP() << "writing golden files";

    screen.attributes[2].replace(2 * 9, 2, "4f");
    EXPECT_NONFATAL_FAILURE(ExpectGoldenScreen(screen, "support/colour_bar.txt", true),
                            "line 28:\n"
                            "  golden: |row 3: 1-2 07, 3-15 70, 16-80 07|\n"
                            "  actual: |row 3: 1-2 07, 3-9 70, 10 4f, 11-15 70, 16-80 07|\n");
}

}  // namespace
}  // namespace qv::testing
