// The pie chart and the pictograph drawn on a headless session from a frequency table's counts:
// their questions, refusals, Redo and Esc.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text_file.h"
#include "frequencies/pictograph.h"
#include "frequencies/pie_chart.h"
#include "tests/charts/golden_picture.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class PieChartDialog : public DialogTest {
protected:
    ReplayResult chart(const frequencies::PieChartInputs& inputs, const std::string& script) {
        return runDialog(shell::ProgramId::Frequencies, script,
                         [&](shell::Session& session) { frequencies::PieChart(session, inputs); });
    }
};

TEST_F(PieChartDialog, TwoSlicesWithPercentLabelsThenRedoWithANewTitle) {
    const frequencies::PieChartInputs inputs{{1, 2}, {"MEN", "WOMEN"}, "SEX:STUDY.DBF"};
    const ReplayResult r = chart(inputs,
                                 "screen\nline\nline y\nscreen\npixels 150 50 170 54\n"
                                 "key x\nkey R\nscreen\nline Second\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_NE(r.requested(0).header.find("graphics 1"), std::string::npos);
    EXPECT_EQ(r.requested(0).row(1), "Title(SEX:STUDY.DBF):");

    // Slice 1 (a third, mid angle pi/3) is labelled at DrawLabel(24, 7): the letters from
    // x = 207 with their bottom row at y = 56, the text layer in the nearest cells.
    const Screen& drawn = r.requested(1);
    EXPECT_EQ(drawn.row(1), "SEX:STUDY.DBF");
    // Double-width letters 15 pixels apart: in the 40 columns of mode 1 about one a two cells.
    EXPECT_NE(drawn.text().find("M E N   3 3 %"), std::string::npos) << drawn.text();
    EXPECT_NE(drawn.text().find("W O M E N"), std::string::npos) << drawn.text();
    EXPECT_EQ(drawn.row(25), " Choose R:Redo or Esc:End");
    // At the top the circle, 70·5/6 = 58 high, runs through x = 150..170 at y = 52 in colour 1.
    EXPECT_EQ(r.pixels[0].rows[2], std::string(21, '1')) << r.pixels[0].text();

    EXPECT_EQ(r.requested(2).row(1), "Title(SEX:STUDY.DBF):");  // the title offered again
    EXPECT_EQ(r.requested(3).row(1), "Second");
    EXPECT_NE(r.requested(3).text().find("M E N"), std::string::npos);
    EXPECT_EQ(r.requested(3).text().find("3 3 %"), std::string::npos);  // percent labels off
    EXPECT_EQ(r.finalScreen().header.find("graphics"), std::string::npos);
}

TEST_F(PieChartDialog, HighResolutionModeKeepsTheCoordinates) {
    const frequencies::PieChartInputs inputs{{1, 2}, {"MEN", "WOMEN"}, "T"};
    const ReplayResult r = runDialog(shell::ProgramId::Frequencies, "line\nline\nscreen\npixels 150 52 170 52\nkey Esc\n",
                                     [&](shell::Session& session) {
                                         session.settings.graphicsMode = 3;
                                         frequencies::PieChart(session, inputs);
                                     });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_NE(r.requested(0).header.find("graphics 3 720x348"), std::string::npos);
    EXPECT_EQ(r.pixels[0].rows[0], std::string(21, '1'));  // the top of the circle at y = 52 as in mode 1
}

TEST_F(PieChartDialog, ElevenCategoriesAreTooManySlices) {
    const frequencies::PieChartInputs inputs{std::vector<int64_t>(11, 1), std::vector<std::string>(11, "X"), "T"};
    const ReplayResult r = chart(inputs, "screen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(25), "Too many slices. Press Enter");
    EXPECT_TRUE(r.hasEvent("beep"));
}

TEST_F(PieChartDialog, ACountOfTwoToTheThirtyOneBesideOneDrawsBothSlices) {
    // In single precision 2147483647 is 2^31, and the sum 2^31 + 1 is 2^31: fractions 1 and 2^-31.
    const frequencies::PieChartInputs inputs{{2147483647, 1}, {"MANY", "ONE"}, "T"};
    const ReplayResult r = chart(inputs, "line\nline y\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_NE(r.requested(0).text().find("M A N Y   1 0 0%"), std::string::npos) << r.requested(0).text();
    EXPECT_NE(r.requested(0).text().find("O N E   0"), std::string::npos) << r.requested(0).text();
}

class PictographDialog : public DialogTest {
protected:
    ReplayResult chart(const std::string& script) {
        return runDialog(shell::ProgramId::Frequencies, script,
                         [&](shell::Session& session) { frequencies::Pictograph(session, inputs_); });
    }
    // The box of the help text's example, 8 pixels wide and 4 high, with the step unit `step`.
    void writePicture(const std::string& name, int step) {
        writeFile(name, "4, " + std::to_string(step) + ", 4\r\n8, 4, -32257, -127\r\n");
    }
    frequencies::PictographInputs inputs_{{46, 0, 23}, {"FIRST", "NONE", "HALF"}, "STUDY.DBF", "GROUP"};
};

TEST_F(PictographDialog, FrequencyPerImageTooSmallThenTen) {
    writePicture("BAR1.IMG", 20);
    const ReplayResult r = chart("line\nline Y\nline 3\nscreen\nline Y\nline 10\nline\nscreen\n"
                                 "pixels 80 51 260 51\npixels 80 52 100 52\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& asked = r.requested(0);
    EXPECT_TRUE(asked.contains("BAR1.IMG"));
    EXPECT_TRUE(asked.contains("Choose image file to use for graph (BAR1):"));
    EXPECT_TRUE(asked.contains("The frequency per image will be  4  Change?(y/N):Y"));
    EXPECT_TRUE(asked.contains("TOO SMALL"));
    EXPECT_TRUE(r.hasEvent("beep"));

    const Screen& drawn = r.requested(1);
    EXPECT_EQ(drawn.row(1), "          Frequencies from file STUDY.DBF, field GROUP");
    EXPECT_EQ(drawn.row(24), "          Each image represents a frequency of 10");
    EXPECT_TRUE(drawn.contains("F I R S")) << drawn.text();
    // G = 4.6: the first bar (y = 1·43 - 2 + 10 = 51 .. 55) shows 4 whole pictures and 0.6 of a
    // fifth, whose cut at 245 + 24 leaves all 8 pixels of this narrow picture; the box's top row.
    std::string expected(181, '.');
    expected[0] = '1';  // the left edge of the frame
    for (int x : {85, 125, 165, 205, 245}) expected.replace(static_cast<size_t>(x - 80), 8, "11111111");
    EXPECT_EQ(r.pixels[0].rows[0], expected);
    // Its second row is the two sides only.
    EXPECT_EQ(r.pixels[1].rows[0].substr(5, 8), "1......1");
}

TEST_F(PictographDialog, TheLongestBarAtStepTwentyShowsElevenAndAHalfPictures) {
    writePicture("BAR1.IMG", 20);
    const ReplayResult r = chart("line\nline\nline\npixels 80 51 639 51\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    // G = 11.5: pictures at 85 + 40·j, j = 0..11, the twelfth cut at 525 + 20 = 545.
    std::string expected(560, '.');
    for (int j = 0; j < 12; ++j) {
        for (int x = 85 + 40 * j; x < 85 + 40 * j + 8 && x < 545; ++x) expected[static_cast<size_t>(x - 80)] = '1';
    }
    expected[0] = '1';  // the left edge of the frame
    EXPECT_EQ(r.pixels[0].rows[0], expected);
    EXPECT_TRUE(r.finalScreen().header.find("graphics") == std::string::npos);
}

TEST_F(PictographDialog, PictureFileProblemsReturnToThePrompt) {
    const struct { const char* file; const char* contents; const char* answer; const char* message; } cases[] = {
        {nullptr, nullptr, "", "No image file (*.img) found. Press Enter"},
        {"BAR1.IMG", "4, 20, 4\r\n8, 4, -1, -1\r\n", "OTHER", "Image file OTHER.IMG not found. Press Enter"},
        {"BAR1.IMG", "4, 20\r\n", "", "Image file BAR1.IMG: too few numbers. Press Enter"},
        {"BAR1.IMG", "400, 20, 4, 8, 4, 1, 1\r\n", "", "Image file BAR1.IMG: more than 300 numbers. Press Enter"},
        {"BAR1.IMG", "4, 0, 4, 8, 4, 1, 1\r\n", "", "Image file BAR1.IMG: width or height below 1. Press Enter"},
        {"BAR1.IMG", "4, 200, 4, 8, 4, 1, 1\r\n", "", "Image file BAR1.IMG: a step of 200 does not fit the chart. Press Enter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::remove(directory_ / "BAR1.IMG");
        if (c.file) writeFile(c.file, c.contents);
        const std::string script = c.file ? std::string("line ") + c.answer + "\nscreen\nline\n" : "screen\nline\n";
        const ReplayResult r = chart(script);
        ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
        EXPECT_TRUE(r.requested(0).contains(c.message)) << r.requested(0).text();
    }
}

TEST_F(PictographDialog, RedoAsksForTheTitleAgain) {
    writePicture("BAR1.IMG", 20);
    const ReplayResult r = chart("line\nline\nline\nkey R\nscreen\nline Ages\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(1), "Frequencies from file STUDY.DBF, field GROUP");
    EXPECT_EQ(r.requested(0).row(2), "Title (Enter=default):");
    EXPECT_EQ(r.requested(1).row(1), "          Ages");
    EXPECT_EQ(r.requested(1).row(24), "          Each image represents a frequency of 4");  // the scaling kept
}

TEST_F(PictographDialog, ElevenCategoriesAreTooManyBars) {
    inputs_ = {std::vector<int64_t>(11, 1), std::vector<std::string>(11, "X"), "S.DBF", "F"};
    const ReplayResult r = chart("screen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(25), "Too many bars graph. Press Enter");
}

TEST_F(PictographDialog, ACountOfTwoToTheThirtyOneAndAFrequencyPerImageNearTheRangeLimit) {
    // M = 2^31 at step 20: P = 11.5, F = [M / P + 0.99] = 186737709, G = M / F = 11.5 (all in
    // single precision), so the proposed frequency is M / G = 186737709 (1.867377E+08). A frequency
    // of 1E39 is beyond the single range (asked again); 3E38 leaves a sliver of a picture a bar.
    writePicture("BAR1.IMG", 20);
    inputs_ = {{2147483647, 1}, {"MANY", "ONE"}, "STUDY.DBF", "GROUP"};
    const ReplayResult r = chart("line\nline Y\nline 1E39\nline Y\nline 3E38\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "beep"), 1);
    EXPECT_EQ(r.requested(0).row(24), "          Each image represents a frequency of 3E+38");
}

}  // namespace
}  // namespace qv::testing
