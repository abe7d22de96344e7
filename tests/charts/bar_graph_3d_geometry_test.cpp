// Geometry of the three-dimensional bar graph, by hand from the origin (310, 169), the row step
// (-22, -4) and the column step (26, -4).
#include "frequencies/bar_graph_3d_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qv::frequencies {
namespace {

const DetailRange kWhole{1, 10, 1, 12};

// A table of these cells, row by row.
CountTable TableOf(const std::vector<std::vector<int64_t>>& cells) {
    CountTable table;
    table.rowCount = static_cast<int>(cells.size());
    table.columnCount = cells.empty() ? 0 : static_cast<int>(cells.front().size());
    for (int r = 1; r <= table.rowCount; ++r) {
        for (int c = 1; c <= table.columnCount; ++c) table.at(r, c) = cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
    }
    return table;
}

TEST(BarGraph3dGeometry, CountScaleIsRaisedToAMultipleOfFour) {
    EXPECT_FLOAT_EQ(BarGraphCountScale(TableOf({{7, 1}, {0, 3}})), 8.0f);
    EXPECT_FLOAT_EQ(BarGraphCountScale(TableOf({{8, 1}})), 8.0f);
    EXPECT_FLOAT_EQ(BarGraphCountScale(TableOf({{1}})), 4.0f);
    EXPECT_FLOAT_EQ(BarGraphCountScale(TableOf({{13}})), 16.0f);
}

TEST(BarGraph3dGeometry, TicksOfLargestCountSeven) {
    const CountAxis axis = LayOutCountAxis(2, BarGraphHeightUnit(2, 2), BarGraphCountScale(TableOf({{7, 1}, {2, 3}})), 2);
    ASSERT_EQ(axis.ticks.size(), 4u);
    const char* texts[] = {"  2.0", "  4.0", "  6.0", "  8.0"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(axis.ticks[static_cast<size_t>(k)].text, texts[k]);
}

TEST(BarGraph3dGeometry, TwoByTwoTable) {
    const double unit = BarGraphHeightUnit(2, 2);
    EXPECT_DOUBLE_EQ(unit, 143.0);

    // The axis from the left floor corner (266, 161), 143 up; ticks every 35.75, the running
    // position rounded: 125, 89, 53, 17. Labels at row y/8 + 1, column 261/8 - 5 = 27.625 -> 28.
    const CountAxis axis = LayOutCountAxis(2, unit, 8, 2);
    EXPECT_EQ(axis.line, (PixelLine{{266, 161}, {266, 18}}));
    const long ys[] = {125, 89, 53, 17};
    const long rows[] = {17, 12, 8, 3};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(axis.ticks[k].line, (PixelLine{{266, ys[k]}, {261, ys[k]}}));
        EXPECT_EQ(axis.ticks[k].textRow, rows[k]);
        EXPECT_EQ(axis.ticks[k].textColumn, 28);
    }

    const std::vector<BarGraphBar> bars = LayOutBars(TableOf({{8, 2}, {0, 4}}), 8, unit, kWhole);
    // Back to front: column 2 (rows 1, 2), then column 1 (row 1; row 2 is empty).
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].row, 1);
    EXPECT_EQ(bars[0].column, 2);
    EXPECT_EQ(bars[1].row, 2);
    EXPECT_EQ(bars[1].column, 2);
    EXPECT_EQ(bars[2].row, 1);
    EXPECT_EQ(bars[2].column, 1);
    // Cell (1, 1): P1 = (310 - 44, 169 - 8) = (266, 161); the largest count rises 143 pixels.
    EXPECT_EQ(bars[2].left, (PixelPoint{266, 161}));
    EXPECT_EQ(bars[2].front, (PixelPoint{288, 165}));
    EXPECT_EQ(bars[2].right, (PixelPoint{314, 161}));
    EXPECT_EQ(bars[2].back, (PixelPoint{292, 157}));
    EXPECT_EQ(bars[2].height, 143);
    EXPECT_EQ(bars[0].height, 36);  // 2 / 8 · 143 = 35.75
    // Cell (2, 2): P1 = (310 - 22 + 26, 169 - 4 - 4).
    EXPECT_EQ(bars[1].left, (PixelPoint{314, 161}));

    // Erasing: one column a pixel from P1.x to P2.x, rising to the back edge of the top face.
    const BarGraphBar& bar = bars[2];
    ASSERT_EQ(bar.eraseColumns.size(), 49u);
    EXPECT_EQ(bar.eraseColumns[0], (PixelLine{{266, 18}, {266, 18}}));
    EXPECT_EQ(bar.eraseColumns[26], (PixelLine{{292, 18}, {292, 14}}));  // at the back corner: 4 up
    EXPECT_EQ(bar.eraseColumns[37], (PixelLine{{303, 18}, {303, 16}}));  // 11·4/22 = 2
    EXPECT_EQ(bar.eraseBox, (PixelLine{{266, 161}, {314, 18}}));
    EXPECT_EQ(bar.eraseFront, (PixelLine{{288, 165}, {288, 157}}));
    ASSERT_EQ(bar.outline.size(), 9u);
    EXPECT_EQ(bar.outline[2], (PixelLine{{314, 161}, {314, 18}}));
    EXPECT_EQ(bar.outline[3], (PixelLine{{314, 18}, {292, 14}}));
}

TEST(BarGraph3dGeometry, TheFrontCellStandsAtTheOrigin) {
    const std::vector<BarGraphBar> bars = LayOutBars(TableOf({{0, 0}, {1, 0}}), 4, 143, kWhole);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].front, (PixelPoint{310, 169}));
}

TEST(BarGraph3dGeometry, DetailRangeDrawsOnlyItsCells) {
    const CountTable counts = TableOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const std::vector<BarGraphBar> bars = LayOutBars(counts, 12, BarGraphHeightUnit(3, 3), {2, 2, 1, 3});
    ASSERT_EQ(bars.size(), 3u);
    for (const BarGraphBar& bar : bars) EXPECT_EQ(bar.row, 2);
    EXPECT_EQ(bars[0].column, 3);
    EXPECT_EQ(bars[2].column, 1);
}

TEST(BarGraph3dGeometry, FloorGridAndLabels) {
    CountTable table = TableOf({{1, 1}, {1, 1}});
    table.rowLabel(1) = " R1";
    table.rowLabel(2) = "R2X";
    table.columnLabel(1) = "C1";
    table.columnLabel(2) = " C2";
    const BarGraphFloor floor = LayOutBarGraphFloor(table, 2);
    const std::vector<PixelLine> lines{
        {{310, 169}, {362, 161}}, {{288, 165}, {340, 157}}, {{266, 161}, {318, 153}},
        {{310, 169}, {266, 161}}, {{336, 165}, {292, 157}}, {{362, 161}, {318, 153}},
    };
    EXPECT_EQ(floor.lines, lines);
    ASSERT_EQ(floor.labels.size(), 4u);
    EXPECT_EQ(floor.labels[0].text, "R2");  // row 2 first, at the front
    EXPECT_EQ(floor.labels[0].x, 280);
    EXPECT_EQ(floor.labels[0].y, 177);
    EXPECT_EQ(floor.labels[1].text, "R1");
    EXPECT_EQ(floor.labels[2].text, "C1");
    EXPECT_EQ(floor.labels[2].x, 328);
    EXPECT_EQ(floor.labels[2].y, 177);
    EXPECT_EQ(floor.labels[3].text, "C2");
    EXPECT_EQ(floor.labels[3].y, 173);
}

TEST(BarGraph3dGeometry, DetailAnswers) {
    const auto swapped = ParseDetailPair("3,1");
    ASSERT_TRUE(swapped);
    EXPECT_FLOAT_EQ(swapped->first, 1.0f);
    EXPECT_FLOAT_EQ(swapped->last, 3.0f);
    EXPECT_FALSE(ParseDetailPair("31"));
    EXPECT_FLOAT_EQ(ParseDetailPair("0,2")->first, 0.0f);
    // A number beyond the single range: refused as an answer without a comma.
    for (const char* answer : {"1E40,2", "1,1E40", "-1E40,2", "1E400,2", "1,-1E400"}) EXPECT_FALSE(ParseDetailPair(answer)) << answer;
}

}  // namespace
}  // namespace qv::frequencies
