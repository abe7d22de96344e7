// The graphics plane of the emulated PC's display and its drawing operations.
//
// Usage (the programs reach it through shell/services/graphics.h, which rounds their reals):
//
//   GraphicsScreen& g = display.graphics();   // after display.setMode(2)
//   g.setPoint(80, 10, 1);                    // a point; it becomes the pen position
//   g.penString("d170r500");                  // from the pen: down 170, right 500, drawing
//   g.line(0, 0, 639, 199);                   // or lineTo(x, y) from the pen
//   g.filledBox(8, 192, 320, 199, 0);         // erases; text cells left blank lose their text
//   g.arc(160, 110, 70, 1, 5.0 / 6, -0.001, -1.5);  // negative angles add the radius lines
//   g.fill(160, 100, std::string(1, '\x80'), 1);    // tile rows, border colour
//   GraphicsImage label = g.takeImage(72, 72, 127, 79);
//   g.putImage(10, 17, label);                // set pixels drawn; carried text moves along
//   g.orVideoByte(8192 * (y % 2) + 80 * (y / 2) + x / 8, bits);  // mode 2 frame buffer
//   g.noteCharacter(x, y - 7, 16, 8, 'A');    // a glyph the program drew itself, for the text layer
//
// Modes: 1 is 320 x 200 in 4 colours, 2 is 640 x 200 and 3 is 720 x 348 in 2 colours. x runs right
// and y down from (0, 0); whatever falls outside the screen is clipped. A colour is taken modulo
// the mode's colours; omitted, it is the mode's foreground colour (3 in mode 1, else 1). The
// pixels live in the frame buffer layout of each mode (memory()):
//   mode 1: byte 8192·(y mod 2) + 80·(y \ 2) + x \ 4, two bits a pixel, the leftmost in bits 7-6;
//   mode 2: byte 8192·(y mod 2) + 80·(y \ 2) + x \ 8, bit 7 the leftmost pixel;
//   mode 3: byte 8192·(y mod 4) + 90·(y \ 4) + x \ 8, bit 7 the leftmost pixel.
//
// The text layer: text printed on a graphics screen goes through display.h, which draws each
// character's glyph in its cell (8 x 8; 9 x 14 in mode 3, whose row 25 is cut at the bottom
// edge) and keeps the character in the text plane, whose cells are the text layer. A cell keeps
// its character until it is printed over or an operation that sets pixels of it to colour 0
// leaves all of them at 0; an image taken from cells that hold text carries it, and putting the
// image down puts the text in the cells nearest to where it lands. A program that draws
// characters itself, pixel by pixel, tells the layer with noteCharacter. Each character of the
// layer also has the pixel box of the glyph that put it there (glyphBox), so that a host that
// shows the characters as real ones can hide the glyph's own pixels.
//
// Drawing on the text screen (mode 0) is an illegal function call, as are pen strings that do
// not parse and images whose array is shorter than its size says.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace qv::platform {

struct GraphicsModeInfo {
    int mode = 0;
    int width = 0;
    int height = 0;
    int colours = 0;
    int bitsPerPixel = 0;
    int cellWidth = 8;    // the text cells
    int cellHeight = 8;
    int textColumns = 80;
    int memoryBytes = 0;
};

// Mode 1, 2 or 3; any other number is an illegal function call.
const GraphicsModeInfo& GraphicsModeOf(int mode);

// A rectangle of pixels: its top-left corner and its size.
struct GlyphBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const GlyphBox&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// An image array: words[0] the width in bits (pixels x bits per pixel), words[1] the height in
// rows, then the pixel rows, each padded to whole bytes, the bytes running on from row to row and
// packed two to a word, the first in the low half. `text` is the text layer it carries.
struct GraphicsImage {
    struct CarriedCharacter {
        int x = 0;  // the cell's top-left corner, from the image's top-left corner
        int y = 0;
        uint8_t character = ' ';
        bool operator==(const CarriedCharacter&) const = default;
    };
    std::vector<int16_t> words;
    std::vector<CarriedCharacter> text;
};

class GraphicsScreen {
public:
    // `textLayer` is the text plane of the same display.
    explicit GraphicsScreen(TextScreen& textLayer) : text_(textLayer) {}

    // Becomes the cleared screen of `mode` (0: no graphics screen), the pen at its centre.
    void reset(int mode);
    int mode() const { return mode_; }
    // The mode's sizes; an illegal function call in mode 0.
    const GraphicsModeInfo& info() const;
    int width() const { return mode_ == 0 ? 0 : info().width; }
    int height() const { return mode_ == 0 ? 0 : info().height; }
    int foregroundColour() const { return info().colours - 1; }

    // The colour of a pixel; 0 outside the screen.
    int pixel(int x, int y) const;
    const std::vector<uint8_t>& memory() const { return memory_; }
    PixelPoint pen() const { return pen_; }
    // Counts the operations that changed a pixel or a glyph box (drawing over pixels with the
    // colours they have changes nothing), so a host can tell when to redraw.
    uint64_t version() const { return version_; }

    // The operations.
    void setPoint(int x, int y, std::optional<int> colour = std::nullopt);
    void line(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt);
    void lineTo(int x2, int y2, std::optional<int> colour = std::nullopt);
    void filledBox(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt);
    // u, d, l, r with an optional count (1 when none), in either case; blanks and ';' between
    // commands are skipped. Each move draws from the pen to its end in the foreground colour.
    void penString(std::string_view commands);
    // An ellipse round (cx, cy) of horizontal radius `radius` and vertical radius aspect·radius
    // (aspect omitted: the one that looks round on a 4:3 display, 4/3 · height / width). With
    // angles, only the arc from `start` to `end` (radians counter-clockwise from 3 o'clock, the
    // angle t of the point (cx + r·cos t, cy − aspect·r·sin t)); a negative angle stands for its
    // absolute value and adds the radius line to that end. Angles beyond 2π are taken as 2π. The
    // pen goes to the centre.
    void arc(int cx, int cy, int radius, std::optional<int> colour = std::nullopt,
             std::optional<double> aspect = std::nullopt, std::optional<double> start = std::nullopt,
             std::optional<double> end = std::nullopt);
    // Paints the area around (x, y) bounded by `border` (4-connected) with the tile: character k
    // is pattern row y mod (length); bit 7 the leftmost pixel, in mode 1 bit pairs as colours.
    // The single character 0 fills nothing; an empty tile is an illegal function call.
    void fill(int x, int y, std::string_view tile, int border);
    // The rectangle with these corners (in any order, clipped to the screen).
    GraphicsImage takeImage(int x1, int y1, int x2, int y2) const;
    // The image with its top-left corner at (x, y): its set pixels are drawn, its clear ones
    // leave the screen as it is; its text goes to the cells nearest to where it lands.
    void putImage(int x, int y, const GraphicsImage& image);
    // ORs `bits` into the frame buffer byte at `address` (ignored beyond the buffer).
    void orVideoByte(long address, uint8_t bits);
    // A character the program drew as a glyph whose box has this top-left corner and size:
    // it enters the text layer at the cell that holds the box's centre.
    void noteCharacter(int left, int top, int width, int height, uint8_t character);

    // The box of the glyph that put the character of a text cell there: the box noted with
    // noteCharacter; for a character carried by an image, its cell's box where the image was
    // put; otherwise (a printed character) the cell itself. An illegal function call in mode 0.
    GlyphBox glyphBox(CellPosition cell) const;

    // For the display: the glyph of `character` in text cell (row, column), its clear pixels
    // set to 0.
    void drawCharacterCell(CellPosition cell, uint8_t character);

private:
    void requireMode() const;
    int colourOf(std::optional<int> colour) const;
    bool inside(int x, int y) const;
    void plot(int x, int y, int colour);  // clipped
    void plotFar(long x, long y, int colour);
    void rasterLine(long x1, long y1, long x2, long y2, int colour);
    // The text cells where the operation set pixels to 0 lose their character when all their
    // pixels are 0 now.
    void dropTextOfClearedCells();
    // The text cell's character with the glyph box it came from (nothing: the cell's own).
    void setTextCharacter(CellPosition cell, uint8_t character, std::optional<GlyphBox> box);
    size_t byteOf(int x, int y) const;
    int shiftOf(int x) const;
    void setGlyphBox(CellPosition cell, std::optional<GlyphBox> box);
    // Ends an operation: a new version when it changed something.
    void changed() {
        if (touched_) ++version_;
        touched_ = false;
    }

    TextScreen& text_;
    int mode_ = 0;
    std::vector<uint8_t> memory_;
    PixelPoint pen_;
    uint64_t version_ = 0;
    bool touched_ = false;  // the operation under way changed something
    std::vector<bool> clearedCells_;  // a flag per text cell, row by row
    // Per text cell, row by row, the glyph box when it is not the cell's own.
    std::vector<std::optional<GlyphBox>> glyphBoxes_;
    bool trackClears_ = true;
};

}  // namespace qv::platform
