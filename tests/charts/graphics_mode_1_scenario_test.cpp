// The charts drawn for 640 x 200 shown in the 320 x 200 mode (qvent.ini's graphics mode 1): what
// lies beyond its 40 columns is cut off at the edge, the program goes on, the picture stays put.
#include <gtest/gtest.h>

#include "tests/charts/chart_scenario.h"

namespace qv::testing {
namespace {

class GraphicsMode1Scenario : public ChartScenario {
protected:
    void SetUp() override {
        ChartScenario::SetUp();
        writeFile("qvent.ini", "\r\n1\r\n7,0,0,7\r\n");
    }
};

TEST_F(GraphicsMode1Scenario, BoxPlotShowsWhatFitsAndGoesOn) {
    // Its quantile names stand at columns up to 57: the first ones are seen, the rest cut off.
    const ReplayResult r = run("QV21AOV1", "line STUDY\nline\nkey B\nline 2\nline 6\nline\nline G\nscreen\n"
                                           "pixels 78 58 82 62\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err << r.out;
    const Screen& plot = r.requested(0);
    EXPECT_NE(plot.header.find("graphics 1 320x200"), std::string::npos);
    EXPECT_EQ(plot.row(1), "           Minimum  25th %tile      Medi");
    EXPECT_EQ(plot.row(3), "HIGH        122.90      133.05      140.");
    EXPECT_EQ(plot.row(4).substr(0, 4), "LOW ");
    EXPECT_EQ(plot.row(25), "Press Esc to Continue:");
    // The tick and the axis where mode 2 has them (y = 59 and 61 from x = 80), in colour 3.
    EXPECT_EQ(r.pixels[0].text(), ".....\n..3..\n..3..\n..333\n..3..");
    EXPECT_TRUE(r.requested(1).contains("Choose (P)rint results or Enter to skip:"));
    EXPECT_FALSE(r.hasEvent("end 1"));
}

TEST_F(GraphicsMode1Scenario, PictographKeepsItsTitleAndFrame) {
    const ReplayResult r = run("QV21CROS", "line SURVEY\nline\nkey B\nline 3\nline D\nline\nline Y\nline 4\nline\n"
                                           "screen\npixels 78 10 82 12\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err << r.out;
    const Screen& chart = r.requested(0);
    EXPECT_NE(chart.header.find("graphics 1"), std::string::npos);
    EXPECT_EQ(chart.row(1), "          Frequencies from file SURVEY.d");
    EXPECT_EQ(chart.row(6), "  1 8 - 2");
    EXPECT_EQ(chart.row(24), "          Each image represents a freque");
    EXPECT_EQ(chart.row(25), " Choose R:Redo or Esc:End");
    // The frame's top-left corner at (80, 10), below the title.
    EXPECT_EQ(r.pixels[0].text(), "..333\n..3..\n..3..");
    EXPECT_TRUE(r.requested(1).contains("P(I)e Chart:"));
}

TEST_F(GraphicsMode1Scenario, ScatterPlotKeepsItsAxes) {
    const ReplayResult r = run("QV21REG", "line HOUSES\nline\nkey B\nline 3\nline 8\nline Y\nline\nline\nline\nline\n"
                                          "screen\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err << r.out;
    const Screen& plot = r.requested(0);
    EXPECT_NE(plot.header.find("graphics 1"), std::string::npos);
    EXPECT_EQ(plot.row(3), "   430.0");
    EXPECT_EQ(plot.row(23), "       30.00          80.00           13");
    EXPECT_EQ(plot.row(25), "Choose    Esc:Exit    R:replot");
    EXPECT_EQ(r.requested(1).row(1), "Do you wish to examine the residuals (y/N)");
}

}  // namespace
}  // namespace qv::testing
