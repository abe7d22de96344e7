/*
 * Checks how a text screen of 25 rows and 80 columns becomes a 640 x 400 picture. The tests set
 * cells directly with Place, or use the screen's own writing where the cursor matters, then render
 * and compare pixels found through CellLeft and CellTop. Where only cells are of interest the
 * cursor is hidden first, as its underline would be part of the picture. The last test takes the
 * way through Display and a saved PNG file.
 */
#include "platform/screen_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/font_8x8.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

constexpr RgbColour kBlack{0x00, 0x00, 0x00};
constexpr RgbColour kBlue{0x00, 0x00, 0xAA};
constexpr RgbColour kRed{0xAA, 0x00, 0x00};
// Dark yellow is the exception in the palette: its green is 0x55, not 0xAA, which makes it brown.
constexpr RgbColour kBrown{0xAA, 0x55, 0x00};
constexpr RgbColour kLightGrey{0xAA, 0xAA, 0xAA};
constexpr RgbColour kYellow{0xFF, 0xFF, 0x55};
constexpr RgbColour kWhite{0xFF, 0xFF, 0xFF};

// The top-left pixel of a cell (row and column from 1) in the picture.
int CellLeft(int column) { return (column - 1) * 8; }
// A cell is 8 pixels wide and 16 high, so row 25, column 80 starts at x 632, y 384 and ends at the
// picture's last pixel.
int CellTop(int row) { return (row - 1) * 16; }

// Sets the cell without locate or put, so the cursor plays no part. The low four bits of the
// attribute are the foreground, the next three the background: 0x1E is 14 on 1.
void Place(TextScreen& screen, int row, int column, uint8_t character, uint8_t attribute) {
    screen.cell(row, column) = Cell{character, attribute};
}

TEST(ScreenPicture, PcPaletteHasItsSixteenColours) {
    const RgbColour expected[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    for (int number = 0; number < 16; ++number) EXPECT_EQ(PcColour(number), expected[number]) << number;
    // Numbers end at 15; the next one has to throw, not read past the table.
    EXPECT_THROW(PcColour(16), std::out_of_range);
}

TEST(ScreenPicture, TextScreenIs640By400AndBlankInNormalColours) {
    TextScreen screen;
    screen.showCursor(false);
    const RgbImage picture = RenderTextScreen(screen);
    ASSERT_EQ(picture.width(), 640);
    ASSERT_EQ(picture.height(), 400);
    EXPECT_EQ(picture, RgbImage(640, 400, kBlack));
}

TEST(ScreenPicture, CellsShowTheirAttributeColoursAtTheirPlace) {
    TextScreen screen;
    screen.showCursor(false);
    Place(screen, 1, 1, 219, 0x1E);    // full block, yellow on blue: all yellow
    Place(screen, 25, 80, ' ', 0x40);  // blank on red: all red
    Place(screen, 12, 40, 221, 0x6F);  // left half block, white on brown
    Place(screen, 5, 7, 220, 0x07);    // lower half block, light grey on black
    Place(screen, 9, 9, 219, 0xF1);    // blink bit set: blue on light grey, shown steady
    const RgbImage picture = RenderTextScreen(screen);

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y) + " of its cell");
            EXPECT_EQ(picture.pixel(CellLeft(1) + x, CellTop(1) + y), kYellow);
            EXPECT_EQ(picture.pixel(CellLeft(80) + x, CellTop(25) + y), kRed);
            // Character 221 fills the left four of the eight pixels, so a mirrored glyph would
            // fail here.
            EXPECT_EQ(picture.pixel(CellLeft(40) + x, CellTop(12) + y), x < 4 ? kWhite : kBrown);
            // Glyph rows 4-7 are picture rows 8-15: each glyph row is drawn twice.
            EXPECT_EQ(picture.pixel(CellLeft(7) + x, CellTop(5) + y), y >= 8 ? kLightGrey : kBlack);
            EXPECT_EQ(picture.pixel(CellLeft(9) + x, CellTop(9) + y), kBlue);
        }
    // The neighbours keep the normal colours.
    EXPECT_EQ(picture.pixel(CellLeft(2), CellTop(1)), kBlack);
    // The last pixel of column 79: the red cell must not spill to its left.
    EXPECT_EQ(picture.pixel(CellLeft(80) - 1, CellTop(25)), kBlack);
}

TEST(ScreenPicture, EveryCharacterIsDrawnFromItsGlyph) {
    TextScreen screen;
    screen.showCursor(false);
    // Four rows of 64 characters from row 2, column 9. Code 200 lands in row 2 + 3 = 5, column 9 +
    // 8 = 17.
    for (int code = 0; code < 256; ++code)
        Place(screen, 2 + code / 64, 9 + code % 64, static_cast<uint8_t>(code), static_cast<uint8_t>(0x1F));
    const RgbImage picture = RenderTextScreen(screen);

    for (int code = 0; code < 256; ++code) {
        const int left = CellLeft(9 + code % 64);
        const int top = CellTop(2 + code / 64);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a glyph row is its leftmost pixel, and y / 2 undoes the
                // doubling: picture row 5 comes from glyph row 2.
                const bool set = (GlyphRow(static_cast<uint8_t>(code), y / 2) >> (7 - x)) & 1;
                // ASSERT stops at the first wrong pixel; there are 32768 of them.
                ASSERT_EQ(picture.pixel(left + x, top + y), set ? kWhite : kBlue)
                    << "code " << code << " pixel " << x << "," << y;
            }
    }
}

TEST(ScreenPicture, VisibleCursorIsAnUnderlineInTheForegroundColour) {
    TextScreen screen;
    screen.setColours(14, 1);
    // clear fills the screen with the colours just set, so it has to follow setColours.
    screen.clear();
    screen.locate(10, 20);
    screen.showCursor(true);
    const RgbImage withCursor = RenderTextScreen(screen);
    // The underline takes the last two of the cell's 16 rows, which is one glyph row drawn twice.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(withCursor.pixel(CellLeft(20) + x, CellTop(10) + y), y >= 14 ? kYellow : kBlue) << x << "," << y;

    screen.showCursor(false);
    // The cursor is drawn into the picture only; once hidden, it leaves no trace in the cells.
    EXPECT_EQ(RenderTextScreen(screen), RgbImage(640, 400, kBlue));
}

TEST(ScreenPicture, CursorPendingAfterTheLastColumnStaysInColumn80) {
    // A new screen shows its cursor, so showCursor is not called here.
    TextScreen screen;
    screen.locate(3, 80);
    screen.put('x');  // the cursor now waits to wrap
    const RgbImage picture = RenderTextScreen(screen);
    EXPECT_EQ(picture.pixel(CellLeft(80), CellTop(3) + 15), kLightGrey);
    // The start of the next row, where the underline would be if the wrap had been carried out
    // early.
    EXPECT_EQ(picture.pixel(CellLeft(1), CellTop(4) + 15), kBlack);
}

TEST(ScreenPicture, SavedPictureIsTheRenderedScreen) {
    Display display;
    display.setColours(0, 7);
    display.write("QUORVENT 2.12");
    const qv::testing::TemporaryFolder folder("screen-picture");
    const std::string path = (folder / "screen.png").string();
    SaveScreenPicture(display, path);
    const RgbImage saved = ReadPng(path);
    EXPECT_EQ(saved, RenderScreenPicture(display));
    // This display holds text only, so its picture is that of its text screen, cursor included.
    EXPECT_EQ(saved, RenderTextScreen(display.text()));
}

}  // namespace
}  // namespace qv::platform
