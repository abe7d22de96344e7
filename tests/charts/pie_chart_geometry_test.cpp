// Geometry of the pie chart: tiles, angles, fill points and label places, worked out by hand
// from the centre (160, 110), radius 70 and the column and row rules of the label.
#include "frequencies/pie_chart_geometry.h"

#include <gtest/gtest.h>

namespace qv::frequencies {
namespace {

const std::string kEmpty(1, '\0');
const std::string kDots(1, '\x80');
const std::string kDiagonal("\x01\x02\x04\x08\x10\x20\x40\x80", 8);
const std::string kHorizontal("\xFE\x00\x00", 3);

TEST(PieChartGeometry, TilesOfTheSlices) {
    const struct { int n; std::vector<std::string> tiles; } cases[] = {
        {1, {kDots}},
        {5, {kDots, kDiagonal, kHorizontal, kEmpty, kDiagonal}},  // the fifth: 6 mod 4
        {9, {kDots, kDiagonal, kHorizontal, kEmpty, kDots, kDiagonal, kHorizontal, kEmpty, kDots}},
        {10, {kDots, kDiagonal, kHorizontal, kEmpty, kDots, kDiagonal, kHorizontal, kEmpty, kDots, kHorizontal}},
    };
    for (const auto& c : cases) {
        for (int i = 1; i <= c.n; ++i) EXPECT_EQ(PieTile(i, c.n), c.tiles[static_cast<size_t>(i - 1)]) << i << " of " << c.n;
    }
}

TEST(PieChartGeometry, OneCategoryIsTheWholeCircle) {
    const std::vector<PieSlice> slices = LayOutPieChart(PieFractions({12}), {"ALL"}, false);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_FLOAT_EQ(slices[0].startAngle, -0.001f);
    EXPECT_FLOAT_EQ(slices[0].endAngle, -6.2831852f);
    EXPECT_EQ(slices[0].tile, kDots);
    EXPECT_NEAR(slices[0].fillX, 125.0f, 1e-4);  // mid angle pi: 35 left of the centre
    EXPECT_NEAR(slices[0].fillY, 110.0f, 1e-4);
}

TEST(PieChartGeometry, PercentLabels) {
    const std::vector<PieSlice> slices = LayOutPieChart(PieFractions({1, 2}), {"A", "B"}, true);
    EXPECT_EQ(slices[0].label, "A 33%");
    EXPECT_EQ(slices[1].label, "B 66%");
    EXPECT_EQ(LayOutPieChart(PieFractions({1, 2}), {"A", "B"}, false)[0].label, "A");
}

TEST(PieChartGeometry, LabelsAtTheEdgePoints) {
    // Three equal slices, mid angles pi/3, pi and 5pi/3.
    const std::vector<PieSlice> slices = LayOutPieChart(PieFractions({1, 1, 1}), {"A", "B", "LONGLABEL"}, false);
    // Slice 1: edge (195, 49): column 195\4 + 1 = 49, row 49\8 + 1 = 7; DrawLabel(49/2 - 1 = 23.5 -> 24, 7).
    EXPECT_EQ(slices[0].labelColumn, 24);
    EXPECT_EQ(slices[0].labelRow, 7);
    // Slice 2: edge (90, 110): column 23 < 30, 23 - 4 - 1 = 18; DrawLabel(8, 14).
    EXPECT_EQ(slices[1].labelColumn, 8);
    EXPECT_EQ(slices[1].labelRow, 14);
    // Slice 3: edge (195, 171): column 49, row 22.
    EXPECT_EQ(slices[2].labelColumn, 24);
    EXPECT_EQ(slices[2].labelRow, 22);

    // A long label in the left half is held at column 1: DrawLabel(1/2 - 1 rounded = 0, ...).
    const std::vector<PieSlice> left = LayOutPieChart(PieFractions({1, 1, 1}), {"A", "LONGLABEL", "C"}, false);
    EXPECT_EQ(left[1].labelColumn, 0);
}

TEST(PieChartGeometry, FractionsAfterARedrawStayAsTheyAre) {
    const std::vector<float> fractions = PieFractions({1, 3});
    EXPECT_FLOAT_EQ(fractions[0], 0.25f);
    EXPECT_EQ(PieFractions(fractions), fractions);
}

}  // namespace
}  // namespace qv::frequencies
