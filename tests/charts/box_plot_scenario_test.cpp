// The box plots reached from the group comparison's analyses on the demo table STUDY.
#include <gtest/gtest.h>

#include "tests/charts/chart_scenario.h"
#include "tests/support/golden.h"

namespace qv::testing {
namespace {

class BoxPlotScenario : public ChartScenario {};

TEST_F(BoxPlotScenario, IndependentGroupsOfferAndBackOnEsc) {
    // Item B, grouping field GROUP, data field WEEK4, no multiple comparisons, G.
    const ReplayResult r = run("QV21AOV1",
                               "line STUDY\nline\nkey B\nline 2\nline 6\nline\nline G\n"
                               "screen\nsnapshot box.png\npixels 78 58 82 62\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/box_plot_study.txt");
    ExpectMatchesGoldenPicture(directory_ / "box.png", "box_plot_study.png");
    // Four groups: the tick under the left end from y = 4·8 + 27 = 59 down 3, the axis at
    // y = 18 + 11 + 32 = 61 from x = 80.
    EXPECT_EQ(r.pixels[0].text(), ".....\n..1..\n..1..\n..111\n..1..");
    EXPECT_TRUE(r.requested(1).contains("Choose (P)rint results or Enter to skip:"));
    EXPECT_EQ(r.requested(1).header.find("graphics"), std::string::npos);
}

TEST_F(BoxPlotScenario, RepeatedMeasuresShowOneBoxPerField) {
    const ReplayResult r = run("QV21AOV1", "line STUDY\nline\nkey C\nline 5,6,7\nline\nline G\nscreen\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    const Screen& plot = r.requested(0);
    EXPECT_NE(plot.header.find("graphics 2"), std::string::npos);
    EXPECT_EQ(plot.row(3).substr(0, 5), "BASE ");
    EXPECT_EQ(plot.row(4).substr(0, 5), "WEEK4");
    EXPECT_EQ(plot.row(5).substr(0, 5), "WEEK8");
    EXPECT_EQ(plot.row(25), "Press Esc to Continue:");
}

}  // namespace
}  // namespace qv::testing
