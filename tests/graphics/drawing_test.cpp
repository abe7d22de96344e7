// The drawing operations of the graphics screen, each checked on small pixel pictures
// ('.' colour 0, digits the colours), worked out by hand from the rules written beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/display.h"
#include "platform/font_8x8.h"
#include "platform/graphics_screen.h"
#include "platform/pixels_text.h"
#include "platform/run_time_error.h"

namespace qv::platform {
namespace {

// Rows of a picture joined by line feeds.
std::string Picture(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) {
        if (!text.empty()) text += '\n';
        text += row;
    }
    return text;
}

class Drawing : public ::testing::Test {
protected:
    GraphicsScreen& screen(int mode) {
        display_.setMode(mode);
        return display_.graphics();
    }
    std::string pixels(int x0, int y0, int x1, int y1) const { return PixelRows(display_.graphics(), x0, y0, x1, y1); }
    int setPixelCount() const {
        const GraphicsScreen& g = display_.graphics();
        int count = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) count += g.pixel(x, y) != 0;
        return count;
    }
    Display display_;
};

TEST_F(Drawing, LinesSetTheNearestPixelOfEveryStepAlongTheLongerAxis) {
    GraphicsScreen& g = screen(2);
    // (0,0)-(5,2): step i of 5 has y = floor((2·i·2 + 5) / 10) = 0 0 1 1 2 2.
    g.line(0, 0, 5, 2);
    EXPECT_EQ(pixels(0, 0, 5, 2), Picture({"11....", "..11..", "....11"}));
    // The same line drawn the other way sets the same pixels.
    g.reset(2);
    g.line(5, 2, 0, 0);
    EXPECT_EQ(pixels(0, 0, 5, 2), Picture({"11....", "..11..", "....11"}));
    // Steep: (1,0)-(2,4), x = 1 + floor((2·i + 4) / 8) = 1 1 2 2 2.
    g.reset(2);
    g.line(1, 0, 2, 4);
    EXPECT_EQ(pixels(0, 0, 3, 4), Picture({".1..", ".1..", "..1.", "..1.", "..1."}));
    EXPECT_EQ(g.pen(), (PixelPoint{2, 4}));
    // A line from the pen, in colour 0, erases.
    g.lineTo(2, 0, 0);
    EXPECT_EQ(pixels(0, 0, 3, 4), Picture({".1..", ".1..", "....", "....", "...."}));
    // A single point, and a line of one point.
    g.reset(2);
    g.setPoint(3, 1);
    g.line(0, 0, 0, 0);
    EXPECT_EQ(pixels(0, 0, 3, 1), Picture({"1...", "...1"}));
}

TEST_F(Drawing, EverythingOutsideTheScreenIsClipped) {
    GraphicsScreen& g = screen(2);
    g.line(-10, -10, 3, 3);
    EXPECT_EQ(pixels(0, 0, 3, 3), Picture({"1...", ".1..", "..1.", "...1"}));
    EXPECT_EQ(setPixelCount(), 4);
    g.reset(2);
    g.line(630, 195, 700, 195);
    EXPECT_EQ(setPixelCount(), 10);
    EXPECT_EQ(g.pixel(639, 195), 1);
    // A line to a point far away costs no more than one across the screen, and lands on the
    // same pixels as the ideal line: y = x / 2 rounded.
    g.reset(2);
    g.line(0, 0, 1000000000, 500000000);
    EXPECT_EQ(g.pixel(639, 320), 0);
    EXPECT_EQ(g.pixel(100, 50), 1);
    EXPECT_EQ(g.pixel(398, 199), 1);
    EXPECT_EQ(setPixelCount(), 399);  // x 0 to 398; at x = 399 the half rounds up to y = 200
    g.reset(2);
    g.filledBox(-5, 198, 2, 250, 1);
    EXPECT_EQ(setPixelCount(), 6);  // x 0-2, y 198-199
    g.setPoint(-1, 500, 1);
    EXPECT_EQ(g.pen(), (PixelPoint{-1, 500}));  // the pen goes there all the same
    EXPECT_EQ(setPixelCount(), 6);
    // A circle of a billion pixels round a far centre: only its columns and rows that reach the
    // screen are worked out. Its right edge, 10^9 - 100^2 / (2·10^9) from the centre, is x = 300.
    g.reset(2);
    g.arc(-999999700, 100, 1000000000, 1, 1.0);
    EXPECT_EQ(setPixelCount(), 200);
    EXPECT_EQ(pixels(299, 0, 301, 1), Picture({".1.", ".1."}));
    g.reset(2);
    g.arc(320, 100, 1000000000, 1, 1.0);  // round the screen: nothing of it on it
    EXPECT_EQ(setPixelCount(), 0);
}

TEST_F(Drawing, FilledBoxesTakeTheirCornersInAnyOrder) {
    GraphicsScreen& g = screen(1);
    g.filledBox(3, 2, 1, 0, 2);
    EXPECT_EQ(pixels(0, 0, 4, 3), Picture({".222.", ".222.", ".222.", "....."}));
    g.filledBox(2, 1, 2, 1, 0);
    EXPECT_EQ(pixels(0, 0, 4, 3), Picture({".222.", ".2.2.", ".222.", "....."}));
}

TEST_F(Drawing, PenStringsMoveFromThePenDrawingAsTheyGo) {
    GraphicsScreen& g = screen(2);
    g.setPoint(1, 1);
    g.penString("d3r2u1l1");  // (1,1)-(1,4), -(3,4), -(3,3), -(2,3)
    EXPECT_EQ(pixels(0, 0, 4, 5), Picture({".....", ".1...", ".1...", ".111.", ".111.", "....."}));
    EXPECT_EQ(g.pen(), (PixelPoint{2, 3}));

    // The median mark of the box plot.
    g.reset(2);
    g.setPoint(5, 5);
    g.penString("u2d4u2r2l4");
    EXPECT_EQ(pixels(2, 2, 8, 8),
              Picture({".......", "...1...", "...1...", ".11111.", "...1...", "...1...", "......."}));
    EXPECT_EQ(g.pen(), (PixelPoint{3, 5}));

    // A move without a count is one pixel; upper case works as well.
    g.reset(2);
    g.setPoint(0, 0);
    g.penString("R D");
    EXPECT_EQ(pixels(0, 0, 1, 1), Picture({"11", ".1"}));

    // In mode 1 the pen draws in colour 3.
    GraphicsScreen& g1 = screen(1);
    g1.setPoint(0, 0, 1);
    g1.penString("r2");
    EXPECT_EQ(pixels(0, 0, 2, 0), "333");
}

TEST_F(Drawing, ModeAndCommandFaultsAreIllegalFunctionCalls) {
    auto isIllegal = [](auto&& operation) {
        try {
            operation();
        } catch (const RunTimeError& error) {
            return error.code() == ErrorCode::IllegalFunctionCall;
        }
        return false;
    };
    EXPECT_TRUE(isIllegal([&] { display_.graphics().setPoint(1, 1); }));  // the text screen
    EXPECT_TRUE(isIllegal([&] { display_.setMode(4); }));
    GraphicsScreen& g = screen(2);
    EXPECT_TRUE(isIllegal([&] { g.penString("r5x2"); }));
    EXPECT_TRUE(isIllegal([&] { g.fill(1, 1, "", 1); }));
    GraphicsImage shortImage;
    shortImage.words = {16, 2, 0};  // two rows of two bytes need two words
    EXPECT_TRUE(isIllegal([&] { g.putImage(0, 0, shortImage); }));
}

TEST_F(Drawing, CircleWithAspectFiveSixths) {
    // Radius 3, aspect 5/6: vertical radius 2.5. Per column dx the row is 2.5·sqrt(1 − dx²/9)
    // rounded (a half up): 3 2 2 0; per row dy the column is 3·sqrt(1 − dy²/6.25): 3 3 2 0.
    GraphicsScreen& g = screen(1);
    g.arc(10, 10, 3, 1, 5.0 / 6.0);
    EXPECT_EQ(pixels(7, 7, 13, 13),
              Picture({"...1...", ".11.11.", "1.....1", "1.....1", "1.....1", ".11.11.", "...1..."}));
    EXPECT_EQ(g.pen(), (PixelPoint{10, 10}));
}

TEST_F(Drawing, LargeCircleLiesOnItsEllipseAndIsClosed) {
    GraphicsScreen& g = screen(1);
    const double rx = 70;
    const double ry = 70 * 5.0 / 6.0;
    g.arc(160, 110, 70, 1, 5.0 / 6.0);
    int count = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (g.pixel(x, y) == 0) continue;
            ++count;
            const double dx = x - 160, dy = y - 110;
            // Within a pixel of the ideal ellipse, horizontally or vertically.
            const double nearX = std::max(std::fabs(dx) - 1, 0.0), nearY = std::max(std::fabs(dy) - 1, 0.0);
            const double outer = nearX * nearX / (rx * rx) + nearY * nearY / (ry * ry);
            const double inner = std::pow(std::fabs(dx) + 1, 2) / (rx * rx) + std::pow(std::fabs(dy) + 1, 2) / (ry * ry);
            EXPECT_LE(outer, 1.0) << x << "," << y;
            EXPECT_GE(inner, 1.0) << x << "," << y;
            // Mirror images are set too.
            EXPECT_EQ(g.pixel(320 - x, y), 1);
            EXPECT_EQ(g.pixel(x, 220 - y), 1);
        }
    EXPECT_GT(count, 300);
    // Extremes: 70 to either side, 58 up and down (58.33 rounded).
    EXPECT_EQ(g.pixel(230, 110), 1);
    EXPECT_EQ(g.pixel(160, 52), 1);
    EXPECT_EQ(g.pixel(160, 51), 0);
    EXPECT_EQ(g.pixel(160, 168), 1);
    // Closed: a fill from the centre stays inside.
    g.fill(160, 110, "\xFF", 1);
    EXPECT_EQ(g.pixel(0, 0), 0);
    EXPECT_EQ(g.pixel(160, 170), 0);
    EXPECT_EQ(g.pixel(160, 110), 3);
}

TEST_F(Drawing, ArcsDrawTheirPartAndNegativeAnglesAddRadiusLines) {
    GraphicsScreen& g = screen(2);
    // A quarter from just above 0 to π/2, both ends with their radius lines (aspect 1).
    g.arc(20, 20, 10, 1, 1.0, -0.001, -std::numbers::pi / 2);
    for (int x = 20; x <= 30; ++x) EXPECT_EQ(g.pixel(x, 20), 1) << "radius line to the right, x " << x;
    for (int y = 10; y <= 20; ++y) EXPECT_EQ(g.pixel(20, y), 1) << "radius line upward, y " << y;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 20 || y > 20) {
                EXPECT_EQ(g.pixel(x, y), 0) << "outside the quarter: " << x << "," << y;
            }
    EXPECT_EQ(g.pixel(27, 13), 1);  // 45 degrees: 10·0.707 = 7.07
    // Positive angles: the arc alone, no radius lines.
    g.reset(2);
    g.arc(20, 20, 10, 1, 1.0, 0.0, std::numbers::pi / 2);
    EXPECT_EQ(g.pixel(25, 20), 0);
    EXPECT_EQ(g.pixel(30, 20), 1);
    EXPECT_EQ(g.pixel(20, 10), 1);
    // From 3π/2 to π/2 the arc runs through 0: the right half.
    g.reset(2);
    g.arc(20, 20, 10, 1, 1.0, 3 * std::numbers::pi / 2, std::numbers::pi / 2);
    EXPECT_EQ(g.pixel(30, 20), 1);
    EXPECT_EQ(g.pixel(10, 20), 0);
    // An angle a little beyond 2π (sums of single-precision fractions) is taken as 2π.
    g.reset(2);
    EXPECT_NO_THROW(g.arc(20, 20, 10, 1, 1.0, -0.001, -6.2831860));
    EXPECT_EQ(g.pixel(10, 20), 1);
}

TEST_F(Drawing, FillStopsAtTheBorderWithTheTilesOfThePieChart) {
    GraphicsScreen& g = screen(1);
    // A 10 x 6 frame in the border colour 1, a wall splitting it at x = 5.
    g.line(0, 0, 9, 0, 1);
    g.line(0, 5, 9, 5, 1);
    g.line(0, 0, 0, 5, 1);
    g.line(9, 0, 9, 5, 1);
    g.line(5, 0, 5, 5, 1);
    // Tile 1, the character 128: in mode 1 bits 7-6 are the leftmost pixel's colour, 10 = 2.
    g.fill(2, 2, "\x80", 1);
    // Tile 0 fills nothing.
    g.fill(7, 2, std::string(1, '\0'), 1);
    // The pattern is laid from x = 0: the leftmost pixel of each byte is at x mod 4 = 0.
    EXPECT_EQ(pixels(0, 0, 10, 5), Picture({"1111111111.",
                                            "1...21...1.",
                                            "1...21...1.",
                                            "1...21...1.",
                                            "1...21...1.",
                                            "1111111111."}));
    // Tile 3: the rows 254, 0, 0 (row y mod 3); in mode 1, 254 = 11 11 11 10 is the colours
    // 3 3 3 2 at x mod 4 = 0 1 2 3.
    g.fill(7, 2, std::string("\xFE\x00\x00", 3), 1);
    EXPECT_EQ(pixels(5, 0, 9, 5), Picture({"11111", "1...1", "1...1", "13231", "1...1", "11111"}));
}

TEST_F(Drawing, TileRowsRepeatDownAndAcrossInTwoColourModes) {
    GraphicsScreen& g = screen(2);
    g.filledBox(0, 0, 17, 9, 1);
    g.filledBox(1, 1, 16, 8, 0);
    // The diagonal tile 1, 2, 4, ..., 128: row y holds bit y mod 8 from the right.
    const std::string diagonal = "\x01\x02\x04\x08\x10\x20\x40\x80";
    g.fill(5, 5, diagonal, 1);
    EXPECT_EQ(pixels(0, 0, 17, 9), Picture({"111111111111111111",
                                            "1.....1.......1..1",
                                            "1....1.......1...1",
                                            "1...1.......1....1",
                                            "1..1.......1.....1",
                                            "1.1.......1......1",
                                            "11.......1.......1",
                                            "1.......1.......11",
                                            "1......1.......1.1",
                                            "111111111111111111"}));
    // A seed on the border colour, or off the screen, fills nothing.
    g.reset(2);
    g.filledBox(0, 0, 3, 3, 1);
    g.fill(1, 1, "\xFF", 1);
    g.fill(-1, 700, "\xFF", 1);
    EXPECT_EQ(setPixelCount(), 16);
}

TEST_F(Drawing, ImagesAreTakenAsPackedRowsAndPutBackWithTheirSetPixels) {
    GraphicsScreen& g = screen(2);
    g.setPoint(0, 0);
    g.setPoint(9, 0);
    g.setPoint(1, 1);
    // 10 pixels a row in two bytes: row 0 is 10000000 01000000, row 1 is 01000000 00000000,
    // the bytes packed two to a word, the first in the low half.
    const GraphicsImage image = g.takeImage(9, 1, 0, 0);
    EXPECT_EQ(image.words, (std::vector<int16_t>{10, 2, 0x4080, 0x0040}));
    g.setPoint(101, 50);  // already set where the image lands: the put leaves it
    g.putImage(100, 50, image);
    EXPECT_EQ(pixels(100, 50, 109, 51), Picture({"11.......1", ".1........"}));

    // Mode 1: two bits a pixel, colours 1 2 3 are the bits 01 10 11, padded to a byte: 0x6C.
    GraphicsScreen& g1 = screen(1);
    g1.setPoint(0, 0, 1);
    g1.setPoint(1, 0, 2);
    g1.setPoint(2, 0, 3);
    const GraphicsImage colours = g1.takeImage(0, 0, 2, 0);
    EXPECT_EQ(colours.words, (std::vector<int16_t>{6, 1, 0x006C}));
    g1.putImage(318, 199, colours);  // cut at the right edge
    EXPECT_EQ(pixels(317, 199, 319, 199), ".12");
}

TEST_F(Drawing, VideoMemoryBytesFollowTheInterleavedAddressRule) {
    GraphicsScreen& g = screen(2);
    const int x = 16, y = 5;
    g.orVideoByte(8192 * (y % 2) + 80 * (y / 2) + x / 8, 0x81);
    EXPECT_EQ(pixels(16, 5, 23, 5), "1......1");
    EXPECT_EQ(setPixelCount(), 2);
    g.orVideoByte(8192 * (y % 2) + 80 * (y / 2) + x / 8, 0x18);  // OR: the earlier bits stay
    EXPECT_EQ(pixels(16, 5, 23, 5), "1..11..1");
    g.orVideoByte(16384, 0xFF);  // beyond the buffer: nothing
    g.orVideoByte(-1, 0xFF);
    EXPECT_EQ(setPixelCount(), 4);
    // The even rows are the first 8 KB: byte 80 is row 2.
    g.orVideoByte(80, 0x80);
    EXPECT_EQ(g.pixel(0, 2), 1);
    // In mode 1 the same byte is four pixels of two bits.
    GraphicsScreen& g1 = screen(1);
    g1.orVideoByte(0, 0x1B);  // 00 01 10 11
    EXPECT_EQ(pixels(0, 0, 3, 0), ".123");
}

TEST_F(Drawing, GlyphsOfPrintedTextFillTheirCellsInEachMode) {
    auto expectGlyph = [&](int left, int top, uint8_t code, int colour, int rows = 8) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 8; ++column) {
                const bool set = (GlyphRow(code, row) >> (7 - column)) & 1;
                EXPECT_EQ(display_.graphics().pixel(left + column, top + row), set ? colour : 0)
                    << "pixel " << column << "," << row;
            }
    };
    screen(2);
    display_.locate(2, 3);
    display_.put('A');
    expectGlyph(16, 8, 'A', 1);
    EXPECT_EQ(display_.text().cell(2, 3).character, 'A');

    screen(1);  // 40 columns of 8 x 8 cells, text in colour 3
    EXPECT_EQ(display_.text().columns(), 40);
    display_.locate(25, 40);
    display_.put('Z');
    expectGlyph(312, 192, 'Z', 3);

    screen(3);  // 9 x 14 cells; the body of a digit in rows 1-10
    display_.locate(2, 3);
    display_.put('7');
    const GraphicsScreen& g = display_.graphics();
    for (int row : {0, 11, 12, 13})
        for (int column = 0; column < 9; ++column) EXPECT_EQ(g.pixel(18 + column, 14 + row), 0) << column << "," << row;
    int body = 0;
    for (int row = 1; row <= 10; ++row)
        for (int column = 0; column < 9; ++column) body += g.pixel(18 + column, 14 + row);
    EXPECT_GT(body, 10);
    // Row 25 starts at y = 336 and is cut at the bottom edge (y 347).
    display_.locate(25, 1);
    display_.put('\xDB');  // the full block
    EXPECT_EQ(g.pixel(0, 336), 1);
    EXPECT_EQ(g.pixel(7, 347), 1);
    EXPECT_EQ(g.pixel(0, 335), 0);
}

// Printing on a graphics screen never moves the picture, and what lies beyond the mode's columns
// is cut off at its edge: in mode 1 a position up to column 80 is taken, text there is not drawn.
TEST_F(Drawing, TextIsClippedAtTheEdgesAndNeverScrolls) {
    GraphicsScreen& g = screen(1);
    g.line(0, 0, 319, 0, 3);
    display_.locate(25, 1);
    display_.write("X");
    display_.newLine();  // on the last row: the cursor goes to its start, nothing moves
    EXPECT_EQ(display_.text().cursorRow(), 25);
    EXPECT_EQ(display_.text().cell(25, 1).character, 'X');
    EXPECT_EQ(g.pixel(5, 0), 3);
    // 45 characters from column 1 of row 3: 40 stand in the row, the rest is clipped, nothing
    // wraps into row 4.
    display_.locate(3, 1);
    display_.write(std::string(40, 'a') + "bbbbb");
    EXPECT_EQ(display_.text().cell(3, 40).character, 'a');
    EXPECT_EQ(display_.text().cell(4, 1).character, ' ');
    EXPECT_EQ(pixels(0, 24, 319, 31), pixels(0, 40, 319, 47));  // row 4 blank as row 6
    // Beyond the edge the cursor counts on; a backspace comes back one column at a time.
    EXPECT_EQ(display_.text().cursorColumn(), 40);
    for (int i = 0; i < 5; ++i) display_.backspace();
    display_.write("c");
    EXPECT_EQ(display_.text().cell(3, 40).character, 'a');
    display_.backspace();
    display_.backspace();
    display_.write("c");
    EXPECT_EQ(display_.text().cell(3, 40).character, 'c');
    // A position beyond 40 columns: no error, and nothing of the text written there is drawn.
    display_.locate(10, 45);
    display_.write("Minimum");
    EXPECT_EQ(pixels(0, 72, 319, 79), pixels(0, 40, 319, 47));
    display_.locate(1, 36);
    display_.write("   Maximum");
    EXPECT_EQ(display_.text().cell(1, 39).character, 'M');
    EXPECT_EQ(display_.text().cell(1, 40).character, 'a');
    // Beyond the 80 columns of the text screen a position is still an error.
    EXPECT_THROW(display_.locate(1, 81), RunTimeError);
    // In mode 2 the 80th column is the edge.
    screen(2);
    display_.locate(25, 1);
    display_.write(std::string(79, ' ') + "yz");
    EXPECT_EQ(display_.text().cell(25, 80).character, 'y');
    EXPECT_EQ(display_.text().cell(24, 1).character, ' ');
}

TEST_F(Drawing, TheTextLayerKeepsWhatWasPrintedUntilItsCellIsClearedOrOverprinted) {
    GraphicsScreen& g = screen(2);
    display_.locate(25, 1);
    display_.write(" Choose R:Redo or Esc:End");
    EXPECT_EQ(display_.text().cell(25, 2).character, 'C');
    EXPECT_EQ(display_.text().cell(25, 25).character, 'd');
    // A line across the text leaves it readable.
    g.line(0, 196, 639, 196, 1);
    EXPECT_EQ(display_.text().cell(25, 2).character, 'C');
    // The pie chart's erasing box from (8, 192) leaves cell 1 (its blank) and clears the rest;
    // the line's pixels in cell 1 keep that cell's blank.
    g.filledBox(8, 192, 320, 200, 0);
    EXPECT_EQ(display_.text().cell(25, 2).character, ' ');
    EXPECT_EQ(display_.text().cell(25, 25).character, ' ');
    // Printed over: the new character.
    display_.locate(3, 1);
    display_.write("AB");
    display_.locate(3, 1);
    display_.write("C");
    EXPECT_EQ(display_.text().cell(3, 1).character, 'C');
    EXPECT_EQ(display_.text().cell(3, 2).character, 'B');
    // A box that clears only part of a cell keeps its character.
    g.filledBox(8, 16, 11, 23, 0);
    EXPECT_EQ(display_.text().cell(3, 2).character, 'B');
    // A character the program drew itself at pixel positions: the cell holding its centre.
    g.noteCharacter(100, 40, 16, 8, 'Q');  // centre (108, 44): column 14, row 6
    EXPECT_EQ(display_.text().cell(6, 14).character, 'Q');
    // Only the cells where an operation cleared pixels are looked at: a line in colour 0 whose
    // corners enclose the cell but which passes below it leaves its character, even though the
    // cell has no pixels; one through it takes the character away.
    g.noteCharacter(80, 40, 8, 8, 'Z');  // row 6, column 11: x 80-87, y 40-47
    g.line(0, 100, 200, 0, 0);           // at x 80-87, y 60-56
    EXPECT_EQ(display_.text().cell(6, 11).character, 'Z');
    g.line(0, 0, 200, 100, 0);           // at x 80-87, y 40-44
    EXPECT_EQ(display_.text().cell(6, 11).character, ' ');
}

TEST_F(Drawing, AnImageCarriesItsTextToTheCellsNearestWhereItIsPut) {
    GraphicsScreen& g = screen(2);
    // The axis label of the scatter plot: printed at row 10, column 10, taken, blanked, put.
    display_.locate(10, 10);
    display_.write("  12.50");
    const GraphicsImage label = g.takeImage(72, 72, 127, 79);
    display_.locate(10, 10);
    display_.write("       ");
    EXPECT_EQ(display_.text().cell(10, 12).character, ' ');
    g.putImage(10, 17, label);
    // (10, 17) is nearest the cell corner (8, 16): row 3, column 2; the label's third cell, the
    // first that holds text, lands in column 4.
    EXPECT_EQ(display_.text().cell(3, 4).character, '1');
    EXPECT_EQ(display_.text().cell(3, 8).character, '0');
    // Its pixels are the glyphs, 2 pixels right and 1 down of the cells.
    for (int row = 0; row < 8; ++row) EXPECT_EQ(g.pixel(10 + 16 + 1, 17 + row), (GlyphRow('1', row) >> 6) & 1) << row;

    // In mode 3 the label rectangle of 9 x 14 cells holds the cells whose centre is inside.
    screen(3);
    display_.locate(10, 10);
    display_.write("   -1.5");
    const GraphicsImage tall = display_.graphics().takeImage(81, 126, 144, 136);
    display_.graphics().putImage(0, 0, tall);
    EXPECT_EQ(display_.text().cell(1, 4).character, '-');
    EXPECT_EQ(display_.text().cell(1, 7).character, '5');
}

TEST_F(Drawing, EachTextLayerCharacterKeepsTheBoxOfTheGlyphThatPutItThere) {
    GraphicsScreen& g = screen(2);
    // Printed: the cell itself (row 2, column 3 is x 16-23, y 8-15).
    display_.locate(2, 3);
    display_.write("P");
    EXPECT_EQ(g.glyphBox({2, 3}), (GlyphBox{16, 8, 8, 8}));
    // Noted: the box given, kept in the cell holding its centre (108, 44): row 6, column 14.
    g.noteCharacter(100, 40, 16, 8, 'Q');
    EXPECT_EQ(g.glyphBox({6, 14}), (GlyphBox{100, 40, 16, 8}));
    // Carried by an image: its cell's box where the image put it. "P" taken from (16, 8) and put
    // at (35, 61) lands nearest the cell corner (32, 64), row 9, column 5.
    g.putImage(35, 61, g.takeImage(16, 8, 23, 15));
    EXPECT_EQ(display_.text().cell(9, 5).character, 'P');
    EXPECT_EQ(g.glyphBox({9, 5}), (GlyphBox{35, 61, 8, 8}));
    // Printed over, the cell is its own box again; so is every cell of a new screen.
    display_.locate(6, 14);
    display_.write("R");
    EXPECT_EQ(g.glyphBox({6, 14}), (GlyphBox{104, 40, 8, 8}));
    display_.clear();
    EXPECT_EQ(g.glyphBox({8, 5}), (GlyphBox{32, 56, 8, 8}));
    // Mode 3 cells are 9 x 14.
    EXPECT_EQ(screen(3).glyphBox({2, 3}), (GlyphBox{18, 14, 9, 14}));
}

TEST_F(Drawing, SwitchingModesClearsAndResizesTheTextLayer) {
    display_.write("text");
    display_.setMode(0);  // already the text screen: nothing happens
    EXPECT_EQ(display_.text().cell(1, 1).character, 't');
    const uint64_t before = display_.version();
    display_.setMode(1);
    EXPECT_NE(display_.version(), before);
    EXPECT_EQ(display_.text().cell(1, 1).character, ' ');
    EXPECT_EQ(display_.graphics().width(), 320);
    display_.graphics().setPoint(1, 1);
    display_.setMode(3);
    EXPECT_EQ(display_.graphics().pixel(1, 1), 0);
    EXPECT_EQ(display_.graphics().height(), 348);
    EXPECT_EQ(display_.text().columns(), 80);
    display_.setMode(0);
    EXPECT_FALSE(display_.graphicsShown());
    EXPECT_EQ(display_.text().cursorRow(), 1);
}

}  // namespace
}  // namespace qv::platform
