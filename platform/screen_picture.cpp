/*
 * Draws what the display shows into an RgbImage and saves it as a PNG file. RenderScreenPicture
 * picks the path: text goes cell by cell through DrawCell, graphics is sampled from the source
 * screen at a size chosen by mode. Both paths write through setPixel, which throws for a pixel
 * outside the picture, so the picture size and the loops must agree.
 */
#include "platform/screen_picture.h"

#include <array>
#include <stdexcept>

#include "platform/font_8x8.h"

namespace qv::platform {

namespace {

// The size of the 4:3 picture of graphics mode `mode`.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize GraphicsPictureSize(int mode);

// The colours of the PC's colour display: two thirds intensity for the normal colours, a third
// added for the bright ones, and brown in place of dark yellow.
constexpr std::array<RgbColour, 16> kPcPalette{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The glyph row that holds the cursor underline.
constexpr int kCursorGlyphRow = 7;

void DrawCell(RgbImage& image, int left, int top, const Cell& cell, bool cursorHere) {
    // Attribute 0x1E gives foreground 14 (yellow) on background 1 (blue). The masks also keep both
    // indexes inside the palette.
    const RgbColour foreground = kPcPalette[cell.attribute & 0x0F];
    const RgbColour background = kPcPalette[(cell.attribute >> 4) & 0x07];
    for (int glyphRow = 0; glyphRow < kGlyphSize; ++glyphRow) {
        uint8_t bits = GlyphRow(cell.character, glyphRow);
        // Replaces the glyph's own bits, and the row is repeated below, so the cursor fills
        // picture rows 14 and 15 of the cell.
        if (cursorHere && glyphRow == kCursorGlyphRow) bits = 0xFF;
        for (int repeat = 0; repeat < kPictureRowRepeat; ++repeat) {
            const int y = top + glyphRow * kPictureRowRepeat + repeat;
            for (int column = 0; column < kPictureCellWidth; ++column) {
                // Bit 7 is the leftmost pixel of the glyph row.
                const bool set = (bits & (0x80 >> column)) != 0;
                image.setPixel(left + column, y, set ? foreground : background);
            }
        }
    }
}

}  // namespace

RgbColour PcColour(int colourNumber) {
    if (colourNumber < 0 || colourNumber > 15) throw std::out_of_range("PcColour: colour number outside 0-15");
    return kPcPalette[colourNumber];
}

RgbImage RenderTextScreen(const TextScreen& screen) {
    RgbImage image(screen.columns() * kPictureCellWidth, screen.rows() * kPictureCellHeight);
    for (int row = 1; row <= screen.rows(); ++row)
        for (int column = 1; column <= screen.columns(); ++column) {
            // Screen rows and columns count from 1, picture pixels from 0, hence the subtractions
            // in the call below.
            const bool cursorHere = screen.cursorVisible() && screen.cursorRow() == row && screen.cursorColumn() == column;
            DrawCell(image, (column - 1) * kPictureCellWidth, (row - 1) * kPictureCellHeight, screen.cell(row, column),
                     cursorHere);
        }
    return image;
}

RgbColour GraphicsPalette(int mode, int colour) {
    static constexpr RgbColour kFourColours[4] = {
        {0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
    // The mask keeps the index within the four colours, so 5 is drawn as 1. In the other modes
    // every colour except 0 is white.
    if (mode == 1) return kFourColours[colour & 3];
    return colour == 0 ? kFourColours[0] : kFourColours[3];
}

namespace {

PictureSize GraphicsPictureSize(int mode) {
    const int width = mode == 3 ? 720 : 640;
    // Multiplied before dividing to keep the result exact: 640 gives 480 and 720 gives 540.
    return {width, width * 3 / 4};
}

}  // namespace

RgbImage RenderGraphicsScreen(const GraphicsScreen& screen, int width, int height) {
    RgbImage image(width, height);
    const int mode = screen.mode();
    for (int y = 0; y < height; ++y) {
        // Rounds down, so the result stays below the source height: with 200 source rows and a
        // height of 480, y = 479 gives 95800 / 480 = 199. Columns work the same way.
        const int sourceY = static_cast<int>(static_cast<long>(y) * screen.height() / height);
        for (int x = 0; x < width; ++x) {
            const int sourceX = static_cast<int>(static_cast<long>(x) * screen.width() / width);
            const int colour = screen.pixel(sourceX, sourceY);
            // The picture starts out black, the colour that GraphicsPalette gives for 0 in every
            // mode, so those pixels can be skipped.
            if (colour != 0) image.setPixel(x, y, GraphicsPalette(mode, colour));
        }
    }
    return image;
}

RgbImage RenderScreenPicture(const Display& display) {
    if (!display.graphicsShown()) return RenderTextScreen(display.text());
    const PictureSize size = GraphicsPictureSize(display.mode());
    return RenderGraphicsScreen(display.graphics(), size.width, size.height);
}

void SaveScreenPicture(const Display& display, const std::string& path) {
    WritePng(path, RenderScreenPicture(display));
}

}  // namespace qv::platform
