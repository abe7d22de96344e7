// The box-and-whisker plot drawn on a headless session: the quantile table above, the value axis
// with its three labels, one box per group, and Esc back to the text screen.
#include <gtest/gtest.h>

#include "group_comparison/box_plot.h"
#include "tests/charts/golden_picture.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class BoxPlotDialog : public DialogTest {
protected:
    // Groups given by their values, stored group after group as the analyses leave them.
    void setGroups(const std::vector<std::pair<std::string, std::vector<float>>>& groups) {
        state_.groupCount = static_cast<int16_t>(groups.size());
        size_t next = 1;
        for (size_t g = 0; g < groups.size(); ++g) {
            state_.groups[g + 1].label = groups[g].first;
            state_.groups[g + 1].count = static_cast<int16_t>(groups[g].second.size());
            for (float v : groups[g].second) state_.values[next++] = v;
        }
    }
    ReplayResult plot(const std::string& script) {
        return runDialog(shell::ProgramId::GroupComparison, script,
                         [&](shell::Session& session) { group_comparison::GroupBoxPlot(session, state_); });
    }
    group_comparison::ProgramState state_;
};

TEST_F(BoxPlotDialog, TwoGroupsWithTheirTableAndBoxes) {
    // A: 1 2 3 4 5 (quartiles 1.5 and 4.5); B: 3 4 5 6 11 (quartiles 3.5 and 8.5). The axis runs
    // 1 to 11 over x = 80..550, 47 pixels a unit.
    setGroups({{"ALPHA", {5, 1, 4, 2, 3}}, {"BETAGROUP", {11, 3, 6, 4, 5}}});
    const ReplayResult r = plot("screen\nsnapshot box.png\npixels 78 42 100 46\npixels 98 62 108 86\nkey x\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/box_plot_two_groups.txt");
    EXPECT_NE(r.requested(0).header.find("graphics 2"), std::string::npos);

    // The left tick (x = 80, y = 43..46) and the axis at y = 45 from x = 80.
    EXPECT_EQ(r.pixels[0].text(),
              ".......................\n"
              "..1....................\n"
              "..1....................\n"
              "..111111111111111111111\n"
              "..1....................");
    // Box A's left side at x = 80 + 0.5·47 = 103.5, drawn at 104, from y = 64 to 85: the top edge at
    // y = 64, the bottom edge at y = 85; the minimum's whisker at y = 74 runs from x = 80 to 105.
    const std::vector<std::string>& box = r.pixels[1].rows;
    EXPECT_EQ(box[64 - 62], "......11111");
    EXPECT_EQ(box[70 - 62], "......1....");
    EXPECT_EQ(box[74 - 62], "11111111...");
    EXPECT_EQ(box[85 - 62], "......11111");
    EXPECT_EQ(box[86 - 62], "...........");
    EXPECT_TRUE(r.finalScreen().header.find("graphics") == std::string::npos);
    ExpectMatchesGoldenPicture(directory_ / "box.png", "box_plot_two_groups.png");
}

TEST_F(BoxPlotDialog, EqualValuesGiveAnAxisOneEachWay) {
    setGroups({{"SAME", {4, 4, 4}}});
    const ReplayResult r = plot("screen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.requested(0).contains("3.00"));
    EXPECT_TRUE(r.requested(0).contains("5.00"));
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(BoxPlotDialog, HighResolutionModeTakesItsLabelsFromLargerCells) {
    setGroups({{"ALPHA", {5, 1, 4, 2, 3}}, {"BETA", {11, 3, 6, 4, 5}}});
    const ReplayResult r = runDialog(shell::ProgramId::GroupComparison, "screen\nkey Esc\n", [&](shell::Session& session) {
        session.settings.graphicsMode = 3;
        group_comparison::GroupBoxPlot(session, state_);
    });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& drawn = r.requested(0);
    EXPECT_NE(drawn.header.find("graphics 3"), std::string::npos);
    EXPECT_TRUE(drawn.contains("11.00")) << drawn.text();
    EXPECT_TRUE(drawn.contains("BETA")) << drawn.text();
}

}  // namespace
}  // namespace qv::testing
