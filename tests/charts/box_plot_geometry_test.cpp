// Geometry of the box-and-whisker plot. Expected pixels worked out by hand from the layout rules:
// axis 80..550 (470 pixels), base 18 and row 8 in mode 2, h = (130 - 10k) / k at most 20.
#include "group_comparison/box_plot_geometry.h"

#include <gtest/gtest.h>

namespace qv::group_comparison {
namespace {

// Element 0 of the per-group tables is not used: values far outside every axis show that it is not read.
constexpr GroupQuantiles kUnused = {-1e6f, -1e6f, 0, 1e6f, 1e6f};

TEST(BoxPlotGeometry, BoxHeightFollowsTheGroupCount) {
    const struct { int groups; float height; } cases[] = {
        {1, 20.0f}, {2, 20.0f}, {5, 16.0f}, {7, 60.0f / 7.0f}, {10, 3.0f},
    };
    for (const auto& c : cases) {
        // Groups from 1; element 0 is not used.
        const QuantileTable quantiles(static_cast<size_t>(c.groups) + 1, GroupQuantiles{1, 2, 3, 4, 5});
        const std::vector<std::string> labels(static_cast<size_t>(c.groups) + 1, "G");
        EXPECT_FLOAT_EQ(LayOutBoxPlot(quantiles, labels, 2).boxHeight, c.height) << c.groups << " groups";
    }
}

TEST(BoxPlotGeometry, TwoGroupsOnOneAxis) {
    // Overall range 1..11: 10 units over 470 pixels, one unit 47 pixels.
    const BoxPlotLayout layout = LayOutBoxPlot({kUnused, {1, 2, 3, 4, 5}, {3, 4, 5, 6, 11}}, {"", "ALPHA", "BETAGROUP"}, 2);
    EXPECT_FLOAT_EQ(layout.minimum, 1.0f);
    EXPECT_FLOAT_EQ(layout.maximum, 11.0f);

    // Labels at y = 18 + 2·8 = 34: the minimum, the maximum, the middle value 6.
    EXPECT_FLOAT_EQ(layout.valueLabels[0].value, 1.0f);
    EXPECT_FLOAT_EQ(layout.valueLabels[0].x, 48.0f);
    EXPECT_FLOAT_EQ(layout.valueLabels[1].value, 11.0f);
    EXPECT_FLOAT_EQ(layout.valueLabels[1].x, 518.0f);
    EXPECT_FLOAT_EQ(layout.valueLabels[2].value, 6.0f);
    EXPECT_FLOAT_EQ(layout.valueLabels[2].x, 283.0f);
    EXPECT_FLOAT_EQ(layout.valueLabels[2].y, 34.0f);
    // Ticks at 2·8 + 27 = 43 under the ends, base + 9 + 16 = 43 in the middle; the axis at 45.
    EXPECT_FLOAT_EQ(layout.ticks[0].x, 80.0f);
    EXPECT_FLOAT_EQ(layout.ticks[1].x, 550.0f);
    EXPECT_FLOAT_EQ(layout.ticks[2].x, 315.0f);
    EXPECT_FLOAT_EQ(layout.ticks[0].y, 43.0f);
    EXPECT_FLOAT_EQ(layout.ticks[2].y, 43.0f);
    EXPECT_FLOAT_EQ(layout.axisY, 45.0f);

    ASSERT_EQ(layout.boxes.size(), 2u);
    const BoxPlotBox& first = layout.boxes[0];
    EXPECT_EQ(first.name, "ALPHA");
    EXPECT_FLOAT_EQ(first.top, 64.0f);  // 18 + 5 + 16 + 1·(20 + 5)
    EXPECT_FLOAT_EQ(first.nameY, 70.0f);
    EXPECT_FLOAT_EQ(first.middle, 74.0f);
    EXPECT_NEAR(first.lowerQuartile, 47.0f, 1e-3);
    EXPECT_NEAR(first.upperQuartile, 141.0f, 1e-3);
    EXPECT_EQ(first.minimum, 0);  // the whisker end touches x = 80
    EXPECT_EQ(first.median, 94);
    EXPECT_EQ(first.maximum, 188);

    const BoxPlotBox& second = layout.boxes[1];
    EXPECT_EQ(second.name, "BETAG");
    EXPECT_FLOAT_EQ(second.top, 89.0f);
    EXPECT_EQ(second.minimum, 94);
    EXPECT_EQ(second.median, 188);
    EXPECT_EQ(second.maximum, 470);  // the whisker end touches x = 550
}

TEST(BoxPlotGeometry, OneCaseGroupIsAZeroWidthBox) {
    const BoxPlotLayout layout = LayOutBoxPlot({kUnused, {0, 1, 2, 3, 10}, {5, 5, 5, 5, 5}}, {"", "A", "ONE"}, 2);
    const BoxPlotBox& one = layout.boxes[1];
    EXPECT_FLOAT_EQ(one.lowerQuartile, one.upperQuartile);
    EXPECT_EQ(one.minimum, 235);
    EXPECT_EQ(one.median, 235);
    EXPECT_EQ(one.maximum, 235);
    EXPECT_EQ(one.name, "ONE  ");
}

TEST(BoxPlotGeometry, AllValuesEqualWidenTheAxisByOneEachWay) {
    const BoxPlotLayout layout = LayOutBoxPlot({kUnused, {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4}}, {"", "A", "B"}, 2);
    EXPECT_FLOAT_EQ(layout.minimum, 3.0f);
    EXPECT_FLOAT_EQ(layout.maximum, 5.0f);
    EXPECT_EQ(layout.boxes[0].median, 235);
}

TEST(BoxPlotGeometry, HighResolutionModeUsesItsOwnRows) {
    // base 16, row 18: labels at 16 + 36 = 52, the axis at 16 + 11 + 36 = 63.
    const BoxPlotLayout layout = LayOutBoxPlot({kUnused, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, {"", "A", "B"}, 3);
    EXPECT_FLOAT_EQ(layout.valueLabels[0].y, 52.0f);
    EXPECT_FLOAT_EQ(layout.axisY, 63.0f);
    EXPECT_FLOAT_EQ(layout.boxes[0].top, 82.0f);  // 16 + 5 + 36 + 25
}

TEST(BoxPlotGeometry, QuantileTableTexts) {
    EXPECT_EQ(QuantileTableValue(12.5f), "    12.50");
    EXPECT_EQ(QuantileTableValue(-99998.0f), "-99998.00");
    EXPECT_EQ(QuantileTableValue(99999.0f), " 1.00E+05");
    EXPECT_EQ(QuantileTableLabel("AB"), "AB   ");
    EXPECT_EQ(QuantileTableLabel("ABCDEFG"), "ABCDE");
}

}  // namespace
}  // namespace qv::group_comparison
