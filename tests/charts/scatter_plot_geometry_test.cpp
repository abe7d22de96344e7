// Scatter plot limits and frame, worked out by hand: step 1 for a span above 5, 10 above 100,
// each limit moved out one step onto a multiple of it; the frame 500 x 150 from (74, 170).
#include "regression/scatter_plot_geometry.h"

#include <gtest/gtest.h>

namespace qv::regression {
namespace {

TEST(ScatterPlotGeometry, DefaultLimits) {
    const struct {
        std::vector<double> values;
        float minimum, maximum, scale, step;
        const char* title;
    } cases[] = {
        {{0, 61000, 123500}, -10, 130, 1000, 10, "X (1000s)"},
        {{20, 35, 60}, 19, 61, 1, 1, "X"},
        {{0.2f, 3.1f}, 0.2f, 3.1f, 1, 0, "X"},
        {{-50, -10}, -51, 1, 1, 1, "X"},                 // the maximum stays near 0
        {{5000, 20000}, 40, 210, 100, 10, "X (100s)"},      // 50..200 in hundreds: span 150
        {{-200000, 10}, -201000, 1000, 1, 1000, "X"},       // only the maximum decides the unit
    };
    for (const auto& c : cases) {
        std::string title = "X";
        const AxisLimits axis = AxisLimitsFromData(c.values, title);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(title, c.title);
        EXPECT_FLOAT_EQ(axis.scale, c.scale);
        EXPECT_FLOAT_EQ(axis.step, c.step);
        EXPECT_FLOAT_EQ(axis.minimum, c.minimum);
        EXPECT_FLOAT_EQ(axis.maximum, c.maximum);
    }
}

TEST(ScatterPlotGeometry, ASuffixIsNotAppendedTwice) {
    std::string title = "PRICE";
    AxisLimitsFromData({0, 123500}, title);
    AxisLimitsFromData({0, 123500}, title);
    EXPECT_EQ(title, "PRICE (1000s)");
}

TEST(ScatterPlotGeometry, TicksOfTheThousandsAxis) {
    std::string xTitle = "X", yTitle = "Y";
    const AxisLimits x = AxisLimitsFromData({0, 123500}, xTitle);
    const AxisLimits y = AxisLimitsFromData({0.2f, 3.1f}, yTitle);
    const ScatterFrame frame = LayOutScatterPlot(x, y, {0, 123500}, {0.2f, 3.1f}, std::nullopt);
    const float xValues[] = {-10, 25, 60, 95, 130};
    const long xAt[] = {36, 161, 286, 411, 536};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(frame.xLabels[k].value, xValues[k]);
        EXPECT_EQ(frame.xLabels[k].x, xAt[k]);
        EXPECT_EQ(frame.xLabels[k].y, 175);
        EXPECT_EQ(frame.xTicks[k].x, 74 + 125 * static_cast<long>(k));
        EXPECT_EQ(frame.xTicks[k].y, 170);
    }
    // Y labels from the top, 17 + 37.5·k rounded half to even; ticks 20 + 37.5·k.
    const long yAt[] = {17, 54, 92, 130, 167};
    const long tickAt[] = {20, 58, 95, 132, 170};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(frame.yLabels[k].y, yAt[k]);
        EXPECT_EQ(frame.yLabels[k].x, 10);
        EXPECT_EQ(frame.yTicks[k].y, tickAt[k]);
    }
    EXPECT_FLOAT_EQ(frame.yLabels[0].value, 3.1f);
    EXPECT_NEAR(frame.yLabels[2].value, 1.65f, 1e-6);
    EXPECT_NEAR(frame.yLabels[4].value, 0.2f, 1e-6);
    // The points: (0, 0.2) at the left of the bottom edge, 10 units in: 74 + 10·500/140.
    EXPECT_EQ(frame.points[0].x, 110);
    EXPECT_EQ(frame.points[0].y, 170);
    EXPECT_EQ(frame.points[1].x, 74 + 477);  // 133.5 units of 140
    EXPECT_EQ(frame.points[1].y, 20);
}

TEST(ScatterPlotGeometry, LineWalkedIntoTheFrame) {
    // x axis -1..99 (step 1 a walking step of 1), y axis -1..51; the line y = x - 20 enters at
    // x = 19 (y = -1) and leaves at x = 71 (y = 51).
    const AxisLimits x{-1, 99, 1, 1};
    const AxisLimits y{-1, 51, 1, 1};
    const ScatterFrame frame = LayOutScatterPlot(x, y, {}, {}, LineEquation{-20, 1});
    ASSERT_TRUE(frame.line);
    EXPECT_EQ(frame.line->left.x, 174);
    EXPECT_EQ(frame.line->left.y, 170);
    EXPECT_EQ(frame.line->right.x, 434);
    EXPECT_EQ(frame.line->right.y, 20);

    EXPECT_FALSE(LayOutScatterPlot(x, y, {}, {}, LineEquation{1000, 0}).line);
    // The zero line of a residual plot runs across.
    const ScatterFrame zero = LayOutScatterPlot(x, y, {}, {}, LineEquation{0, 0});
    ASSERT_TRUE(zero.line);
    EXPECT_EQ(zero.line->left.x, 74);
    EXPECT_EQ(zero.line->right.x, 574);
    EXPECT_EQ(zero.line->left.y, 167);  // 170 - 1·150/52
}

TEST(ScatterPlotGeometry, EqualLimitsAreWidened) {
    std::string title = "X";
    const AxisLimits x = AxisLimitsFromData({3, 3}, title);
    EXPECT_FLOAT_EQ(x.minimum, 3.0f);
    EXPECT_FLOAT_EQ(x.maximum, 3.0f);
    const ScatterFrame frame = LayOutScatterPlot(x, AxisLimits{0, 10, 1, 1}, {3}, {5}, std::nullopt);
    EXPECT_FLOAT_EQ(frame.xMinimum, 2.0f);
    EXPECT_FLOAT_EQ(frame.xMaximum, 4.0f);
    EXPECT_EQ(frame.points[0].x, 324);
}

TEST(ScatterPlotGeometry, RangeAnswers) {
    EXPECT_EQ(ParseRangeAnswer("").kind, RangeAnswer::Kind::Keep);
    EXPECT_EQ(ParseRangeAnswer("5").kind, RangeAnswer::Kind::NoComma);
    EXPECT_EQ(ParseRangeAnswer("5,5").kind, RangeAnswer::Kind::Illegal);
    EXPECT_EQ(ParseRangeAnswer("7,3").kind, RangeAnswer::Kind::Illegal);
    for (const char* answer : {"1E40,2", "0,1E40", "-1E40,0", "1E400,2", "0,-1E400"}) {
        EXPECT_EQ(ParseRangeAnswer(answer).kind, RangeAnswer::Kind::BeyondRange) << answer;
    }
    EXPECT_EQ(ParseRangeAnswer("0,3.4E38").kind, RangeAnswer::Kind::Accepted);
    const RangeAnswer accepted = ParseRangeAnswer("-2.5, 40");
    EXPECT_EQ(accepted.kind, RangeAnswer::Kind::Accepted);
    EXPECT_FLOAT_EQ(accepted.minimum, -2.5f);
    EXPECT_FLOAT_EQ(accepted.maximum, 40.0f);
}

TEST(ScatterPlotGeometry, YTitleDownColumnOne) {
    std::string title = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    const std::vector<int> rows = YTitleRows(title, 2);
    EXPECT_EQ(title, "ABCDEFGHIJKLMNOPQRST");
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), 4);
    EXPECT_EQ(rows.back(), 23);

    std::string residuals = "RESIDUALS";  // 9 characters: rows floor(5.5 + 3.5 + i)
    EXPECT_EQ(YTitleRows(residuals, 2), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(YTitleRows(residuals, 3).front(), 3);
    EXPECT_EQ(XTitleColumn("RUN ORDER"), 36);  // 71 / 2 = 35.5 -> 36
    EXPECT_EQ(XTitleColumn(std::string(90, 'X')), 1);
}

}  // namespace
}  // namespace qv::regression
