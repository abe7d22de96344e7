#include "platform/font_8x8.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

namespace qv::platform {
namespace {

using Glyph = std::array<uint8_t, kGlyphSize>;

Glyph GlyphOf(int code) {
    Glyph glyph{};
    for (int row = 0; row < kGlyphSize; ++row) glyph[row] = GlyphRow(static_cast<uint8_t>(code), row);
    return glyph;
}

int SetPixels(int code) {
    int count = 0;
    for (uint8_t bits : GlyphOf(code)) count += std::popcount(bits);
    return count;
}

TEST(Font8x8, BlankCharactersAreEmpty) {
    for (int code : {0, 32, 255}) EXPECT_EQ(SetPixels(code), 0) << "code " << code;
}

TEST(Font8x8, RowsOutsideTheCellAreBlank) {
    EXPECT_EQ(GlyphRow(219, -1), 0);
    EXPECT_EQ(GlyphRow(219, 8), 0);
}

TEST(Font8x8, BlockElementsFillTheirPartOfTheCell) {
    // Bit 7 is the leftmost pixel: the left half block is 0xF0.
    const std::map<int, Glyph> blocks = {
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
        {222, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
        {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& [code, expected] : blocks) EXPECT_EQ(GlyphOf(code), expected) << "code " << code;
}

TEST(Font8x8, ShadesCoverAQuarterHalfAndThreeQuartersAndTile) {
    EXPECT_EQ(SetPixels(176), 16);
    EXPECT_EQ(SetPixels(177), 32);
    EXPECT_EQ(SetPixels(178), 48);
    // The pattern repeats every two rows, so stacked shade cells show no seam.
    for (const uint8_t code : {uint8_t{176}, uint8_t{177}, uint8_t{178}})
        for (int row = 2; row < kGlyphSize; ++row) EXPECT_EQ(GlyphRow(code, row), GlyphRow(code, row - 2)) << int{code};
}

TEST(Font8x8, EveryGlyphButTheBlanksIsDrawnAndDistinct) {
    std::map<Glyph, int> seen;
    for (int code = 1; code <= 254; ++code) {
        if (code == 32) continue;
        EXPECT_GT(SetPixels(code), 0) << "code " << code << " is empty";
        const auto [it, inserted] = seen.emplace(GlyphOf(code), code);
        EXPECT_TRUE(inserted) << "codes " << it->second << " and " << code << " look the same";
    }
}

TEST(Font8x8, PrintableAsciiKeepsTheRightColumnClear) {
    // Column 7 is the gap between neighbouring characters; only the underscore runs across it
    // so that a row of underscores is one line.
    for (int code = 33; code <= 126; ++code) {
        if (code == '_') continue;
        for (int row = 0; row < kGlyphSize; ++row)
            EXPECT_EQ(GlyphRow(static_cast<uint8_t>(code), row) & 0x01, 0) << "code " << code << " row " << row;
    }
    for (int row = 0; row < kGlyphSize - 1; ++row) EXPECT_EQ(GlyphRow('_', row), 0);
    EXPECT_EQ(GlyphRow('_', 7), 0xFF);
}

// Box drawing: which lines leave the cell on each side. A single line crosses the edge at
// column 3 (top, bottom) or row 3 (left, right); a double line at columns 2 and 4 or rows 2
// and 4. Drawn this way, lines join across neighbouring cells.
enum Line { None, Single, Double };
struct BoxCase {
    int code;
    Line up, down, left, right;
};

constexpr BoxCase kBoxCases[] = {
    {179, Single, Single, None, None},     {180, Single, Single, Single, None},
    {181, Single, Single, Double, None},   {182, Double, Double, Single, None},
    {183, None, Double, Single, None},     {184, None, Single, Double, None},
    {185, Double, Double, Double, None},   {186, Double, Double, None, None},
    {187, None, Double, Double, None},     {188, Double, None, Double, None},
    {189, Double, None, Single, None},     {190, Single, None, Double, None},
    {191, None, Single, Single, None},     {192, Single, None, None, Single},
    {193, Single, None, Single, Single},   {194, None, Single, Single, Single},
    {195, Single, Single, None, Single},   {196, None, None, Single, Single},
    {197, Single, Single, Single, Single}, {198, Single, Single, None, Double},
    {199, Double, Double, None, Single},   {200, Double, None, None, Double},
    {201, None, Double, None, Double},     {202, Double, None, Double, Double},
    {203, None, Double, Double, Double},   {204, Double, Double, None, Double},
    {205, None, None, Double, Double},     {206, Double, Double, Double, Double},
    {207, Single, None, Double, Double},   {208, Double, None, Single, Single},
    {209, None, Single, Double, Double},   {210, None, Double, Single, Single},
    {211, Double, None, None, Single},     {212, Single, None, None, Double},
    {213, None, Single, None, Double},     {214, None, Double, None, Single},
    {215, Double, Double, Single, Single}, {216, Single, Single, Double, Double},
    {217, Single, None, Single, None},     {218, None, Single, None, Single},
};

// The 8 pixels along an edge as a byte, first pixel in bit 7: a top or bottom row as it is;
// a left or right column read from top to bottom.
uint8_t ColumnBits(int code, int column) {
    uint8_t bits = 0;
    for (int row = 0; row < kGlyphSize; ++row)
        bits = static_cast<uint8_t>((bits << 1) | ((GlyphRow(static_cast<uint8_t>(code), row) >> (7 - column)) & 1));
    return bits;
}

uint8_t EdgeBits(Line line) {
    switch (line) {
    case None: return 0x00;
    case Single: return 0x10;  // position 3
    case Double: return 0x28;  // positions 2 and 4
    }
    return 0xFF;
}

TEST(Font8x8, BoxDrawingLinesMeetTheCellEdgesWhereTheyJoin) {
    for (const BoxCase& box : kBoxCases) {
        SCOPED_TRACE("code " + std::to_string(box.code));
        EXPECT_EQ(GlyphRow(static_cast<uint8_t>(box.code), 0), EdgeBits(box.up)) << "top edge";
        EXPECT_EQ(GlyphRow(static_cast<uint8_t>(box.code), 7), EdgeBits(box.down)) << "bottom edge";
        EXPECT_EQ(ColumnBits(box.code, 0), EdgeBits(box.left)) << "left edge";
        EXPECT_EQ(ColumnBits(box.code, 7), EdgeBits(box.right)) << "right edge";
    }
}

TEST(Font8x8, BoxDrawingLinesReachTheMiddleOfTheCell) {
    // A straight line runs unbroken from edge to edge.
    for (int row = 0; row < kGlyphSize; ++row) {
        EXPECT_EQ(GlyphRow(179, row), 0x10) << "single vertical, row " << row;
        EXPECT_EQ(GlyphRow(186, row), 0x28) << "double vertical, row " << row;
    }
    EXPECT_EQ(GlyphOf(196), (Glyph{0, 0, 0, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(GlyphOf(205), (Glyph{0, 0, 0xFF, 0, 0xFF, 0, 0, 0}));
    // Corners turn inside the cell: the single corner's arms meet at (3, 3), the double
    // corner's outer line turns at (2, 2) and its inner line at (4, 4).
    EXPECT_EQ(GlyphOf(218), (Glyph{0, 0, 0, 0x1F, 0x10, 0x10, 0x10, 0x10}));
    EXPECT_EQ(GlyphOf(201), (Glyph{0, 0, 0x3F, 0x20, 0x2F, 0x28, 0x28, 0x28}));
}

}  // namespace
}  // namespace qv::platform
