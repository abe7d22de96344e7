// The label helpers of the charts: the axis-label pictures of both variants, DrawLabel's
// double-width points, and the bytes of the bar graph's glyphs in mode-2 video memory.
#include <gtest/gtest.h>

#include <bit>

#include "frequencies/chart_glyphs.h"
#include "platform/font_8x8.h"
#include "shell/services/axis_label_image.h"

namespace qv {
namespace {

using services::AxisLabelPicture;
using services::AxisLabelVariant;

TEST(AxisLabelPicture, ChoiceOfBothVariants) {
    const struct { float v; const char* regression; const char* groups; } cases[] = {
        {0, "####.##", "####.##"},
        {99.99f, "####.##", "####.##"},
        {100, "#####.#", "#####.#"},
        {9998, "#####.#", "#####.#"},
        {9999, "#.#^^^^", "#####.#"},
        {10000, "#.#^^^^", "#.#^^^^"},
        {-150, "#####.#", "####.##"},  // the group comparison looks at v itself
        {-20000, "#.#^^^^", "####.##"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(AxisLabelPicture(c.v, AxisLabelVariant::Regression), c.regression) << c.v;
        EXPECT_STREQ(AxisLabelPicture(c.v, AxisLabelVariant::GroupComparison), c.groups) << c.v;
    }
}

int LitPixels(uint8_t character) {
    int lit = 0;
    for (int k = 0; k < 8; ++k) lit += std::popcount(platform::GlyphRow(character, k));
    return lit;
}

TEST(DrawLabel, LettersFifteenApartFromEightTimesTheColumn) {
    using frequencies::DrawLabelLetters;
    // DrawLabel(2, 3, "AB"): left edges 16 + 15 = 31 and 46, the bottom row at 24.
    const auto letters = DrawLabelLetters(2, 3, "AB");
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].x, 31);
    EXPECT_EQ(letters[1].x, 46);
    EXPECT_EQ(letters[1].y, 24);
    EXPECT_EQ(letters[1].character, 'B');
    EXPECT_EQ(DrawLabelLetters(0, 6.625, "A")[0].y, 53);  // 8 · 6.625
}

TEST(DrawLabel, DoubleWidthGlyphs) {
    using frequencies::LabelPoint;
    using frequencies::WideGlyphPoints;
    const std::vector<LabelPoint> points = WideGlyphPoints(31, 24, 'A');
    ASSERT_EQ(points.size(), static_cast<size_t>(2 * LitPixels('A')));
    // Glyph row k on pixel row 24 - 7 + k; bit j (from the left) on x = 31 + 2j and 32 + 2j.
    for (size_t i = 0; i < points.size(); i += 2) {
        const long k = points[i].y - 17;
        const long j = (points[i].x - 31) / 2;
        EXPECT_EQ((points[i].x - 31) % 2, 0);
        EXPECT_NE(platform::GlyphRow('A', static_cast<int>(k)) & (0x80 >> j), 0);
        EXPECT_EQ(points[i + 1].x, points[i].x + 1);
        EXPECT_EQ(points[i + 1].y, points[i].y);
    }
    EXPECT_TRUE(WideGlyphPoints(0, 8, 200).empty());
    // Beyond the right edge the points wrap to the left: x = 647 -> 7.
    for (const LabelPoint& p : WideGlyphPoints(647, 8, 'A')) EXPECT_LT(p.x, 30);
    EXPECT_EQ(frequencies::WrapCoordinate(-3, 200), 197);
}

TEST(BarGraphGlyphs, VideoAddresses) {
    using frequencies::VideoAddress;
    EXPECT_EQ(VideoAddress(0, 0), 0);
    EXPECT_EQ(VideoAddress(8, 1), 8193);
    EXPECT_EQ(VideoAddress(639, 199), 8192 + 80 * 99 + 79);
}

TEST(BarGraphGlyphs, NormalWidthGlyphWrapsToTheStartOfItsLine) {
    using frequencies::GlyphVideoBytes;
    using frequencies::VideoAddress;
    // Byte-aligned: each non-empty glyph row is one byte.
    for (const auto& b : GlyphVideoBytes(80, 20, 'H')) EXPECT_EQ((b.address % 8192) % 80, 10);
    // Four pixels before the right edge: each row splits between byte column 79 and byte 0.
    bool spilled = false;
    for (const auto& b : GlyphVideoBytes(636, 20, 'H')) {
        const long column = (b.address % 8192) % 80;
        EXPECT_TRUE(column == 79 || column == 0);
        if (column == 0) spilled = true;
    }
    EXPECT_TRUE(spilled);
    // The bottom row of the glyph lands on line y: row 7 of 'H' is blank in the font, row 6 not.
    const uint8_t row6 = platform::GlyphRow('H', 6);
    bool found = false;
    for (const auto& b : GlyphVideoBytes(80, 20, 'H')) {
        if (b.address == VideoAddress(80, 19)) {
            EXPECT_EQ(b.bits, row6);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(GlyphVideoBytes(0, 10, 150).empty());
}

TEST(BarGraphGlyphs, VerticalCharIsTurnedCounterClockwise) {
    using frequencies::VerticalCharVideoBytes;
    using frequencies::VideoAddress;
    // Each set bit gives two pixels side by side; glyph row k on columns x - 15 + 2k, x - 14 + 2k
    // and bit 7 on row y.
    const auto bytes = VerticalCharVideoBytes(104, 104, 'C');
    EXPECT_EQ(bytes.size(), static_cast<size_t>(2 * LitPixels('C')));
    const uint8_t top = platform::GlyphRow('C', 0);
    for (int b = 7; b >= 0; --b) {
        if ((top & (1 << b)) == 0) continue;
        const long line = 104 - (7 - b);
        // Columns 89 and 90: bytes 11 (bit 1) and 11 (bit 2).
        bool left = false, right = false;
        for (const auto& v : bytes) {
            if (v.address == VideoAddress(89, line) && v.bits == (0x80 >> 1)) left = true;
            if (v.address == VideoAddress(90, line) && v.bits == (0x80 >> 2)) right = true;
        }
        EXPECT_TRUE(left && right) << "bit " << b;
    }
}

}  // namespace
}  // namespace qv
