// The label helpers of the charts: the axis-label pictures of both variants, DrawLabel's
// double-width points, and the bytes of the bar graph's glyphs in the video memory of modes 2 and 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "frequencies/chart_glyphs.h"
#include "platform/display.h"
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

// The colours of the top-left `width` x 200 pixels once the bytes are OR-ed into a cleared
// screen of `mode`.
std::vector<int> PixelsWith(int mode, const std::vector<frequencies::VideoByte>& bytes, int width = 320) {
    platform::Display display;
    display.setMode(mode);
    for (const auto& b : bytes) display.graphics().orVideoByte(b.address, b.bits);
    std::vector<int> pixels;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(display.graphics().pixel(x, y));
    return pixels;
}

// In mode 1 the glyphs are the pixels they are in mode 2 (whose bytes the tests above check),
// in colour 3, through mode 1's own layout of two bits a pixel; right of x = 319 nothing.
TEST(BarGraphGlyphs, InModeOneTheSamePixelsThroughThatModesLayout) {
    struct Case {
        const char* glyph;
        std::vector<frequencies::VideoByte> mode2;
        std::vector<frequencies::VideoByte> mode1;
    };
    const Case cases[] = {
        {"normal width, off the byte grid", frequencies::GlyphVideoBytes(83, 20, 'A'), frequencies::GlyphVideoBytes(83, 20, 'A', 1)},
        {"at the right edge of mode 1", frequencies::GlyphVideoBytes(316, 120, 'W'), frequencies::GlyphVideoBytes(316, 120, 'W', 1)},
        {"upright", frequencies::VerticalCharVideoBytes(104, 104, 'C'), frequencies::VerticalCharVideoBytes(104, 104, 'C', 1)},
    };
    for (const Case& c : cases) {
        const std::vector<int> two = PixelsWith(2, c.mode2);
        const std::vector<int> one = PixelsWith(1, c.mode1);
        for (size_t i = 0; i < one.size(); ++i) {
            ASSERT_EQ(one[i], two[i] == 1 ? 3 : 0) << c.glyph << " at " << i % 320 << ", " << i / 320;
        }
        EXPECT_GT(std::count(one.begin(), one.end(), 3), 0) << c.glyph;
    }
    // 'W' from x = 316: its columns 4-7 fall right of the screen (in mode 2 they are pixels 320-323).
    const std::vector<int> edge = PixelsWith(1, frequencies::GlyphVideoBytes(316, 120, 'W', 1));
    int lit = 0, expected = 0;
    for (int y = 113; y <= 120; ++y)
        for (int x = 316; x < 320; ++x) lit += edge[static_cast<size_t>(y) * 320 + x] != 0;
    for (int k = 0; k < 8; ++k) expected += std::popcount(static_cast<unsigned>(platform::GlyphRow('W', k) & 0xF0));
    EXPECT_EQ(lit, expected);
}

// Mode 3 (720 x 348) has its own layout too: the pixels of mode 2, wrap at x = 640 included.
TEST(BarGraphGlyphs, InModeThreeTheSamePixelsThroughThatModesLayout) {
    using frequencies::GlyphVideoBytes;
    using frequencies::VerticalCharVideoBytes;
    const std::vector<int> upright = PixelsWith(3, VerticalCharVideoBytes(104, 104, 'C', 3), 640);
    EXPECT_EQ(upright, PixelsWith(2, VerticalCharVideoBytes(104, 104, 'C'), 640));
    EXPECT_EQ(std::count(upright.begin(), upright.end(), 1), 2 * LitPixels('C'));
    const std::vector<int> wrapped = PixelsWith(3, GlyphVideoBytes(636, 20, 'H', 3), 640);
    EXPECT_EQ(wrapped, PixelsWith(2, GlyphVideoBytes(636, 20, 'H'), 640));
    EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), 1), LitPixels('H'));
}

}  // namespace
}  // namespace qv
