// Shows a graphics screen in the terminal, by the means chosen at start-up
// (graphics_detection.h), and takes it away again.
//
// - kitty: the screen as a PNG picture (a palette PNG), transmitted and placed over the 80 x 25
//   cell area, at its top and centred across it (image 1, placement 1), replaced by each new
//   frame and deleted on the way back to the text screen;
// - sixel: the screen as a sixel image at the same place, one colour register a colour or grey;
// - blocks: braille characters for the lines and areas (2 x 4 dots a cell; in a terminal that is
//   not UTF-8, '.', '+' and '#' by how many dots are set), with the text layer drawn over them as
//   real characters: each character hides the pixels of its glyph box (GraphicsScreen::glyphBox),
//   and the cells mostly inside such boxes are blank, so labels drawn at any pixel position read
//   as clean text. A picture has more cells than the text layer, so what stands together there
//   is written together: a run of characters (one blank at most between them) from the cell of
//   its first character's middle pixel, and consecutive rows holding text in consecutive rows
//   from the row of the first, so numbers, words and tables read whole at every size;
// - text: the text layer alone.
//
// The pixel pictures never lose a row or column of the mode. Where the 80 x 25 cells of the
// terminal are at least as wide as the mode, the columns are repeated a whole number of times,
// the largest that fits, and the rows as evenly as the 4:3 shape of the display the layouts were
// drawn for asks; the shape may be squeezed by up to a ninth to keep a larger factor (in cells of
// 10 x 20 kitty shows mode 3 at 720 x 500, sixel at 720 x 480), and is given up where even one
// column each would not fit at 4:3. Where the cells are narrower (or lower) than the mode, each
// pixel of the picture is the average of the screen pixels it covers, in grey levels (mode 1: the
// colour set over most of it); kitty's own scaling of a larger image drops columns as nearest
// neighbour does.
// The character pictures take as many cells as the terminal has while keeping 4:3 for cells
// twice as tall as wide, and never fewer than the text layer's 25 rows and 80 columns (so that its
// characters stand side by side); a smaller terminal shows the part of them that fits, its rows
// following the cursor as the text screen's do (terminal_output.h).
//
// Colours: mode 1 in its four colours (black, cyan, magenta, white), modes 2 and 3 white on black;
// without colour (NO_COLOR) the character pictures are plain.
//
// Only changes are sent: render returns nothing while neither the pixels nor (for the character
// pictures) the text layer nor the cursor changed. A new version of the screen is first compared
// with the frame last sent (its pixels, or its cells and cursor), so drawing over a picture what
// it already shows sends nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/png_image.h"
#include "platform/terminal/graphics_detection.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_session.h"

namespace qv::platform {

struct CellPixels {
    int width = 0;
    int height = 0;
};
// When the terminal does not tell: a common cell size.
inline constexpr CellPixels kDefaultCellPixels{10, 20};

// The cells and pixels of the pixel picture of a graphics mode by `means` (kitty or sixel) inside
// 80 x 25 cells, 80 x 24 for sixel (an image that reaches the last row scrolls the screen).
struct PictureArea {
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
};
PictureArea PictureAreaFor(CellPixels cell, int mode, GraphicsMeans means);

// The bytes that transmit and place `png` (a PNG file's bytes) as kitty image 1 at the cursor,
// the cursor left where it is: at its own size, or scaled by the terminal into the cells of
// `scaledInto`.
std::string KittyPicture(std::string_view png, std::optional<PictureArea> scaledInto = std::nullopt);
// Deletes kitty image 1 and its data.
inline constexpr std::string_view kKittyDelete = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

// The graphics screen as a `width` x `height` picture: where that is at least the mode's size
// each pixel of the screen repeated (columns and rows as evenly as the size allows), in the
// mode's colours; along a side where it is smaller, each picture pixel the average of the screen
// pixels it covers: in 2-colour modes one of kGreyLevels greys from black to white, never black
// where a pixel is set; in mode 1 the colour set over most of it (the background only where no
// pixel is set).
inline constexpr int kGreyLevels = 16;
IndexedImage ScaledPicture(const GraphicsScreen& screen, int width, int height);

// A picture as a sixel image, one colour register for each colour of its palette.
std::string SixelImage(const IndexedImage& picture);
// The graphics screen as a sixel image of ScaledPicture(screen, width, height).
std::string SixelPicture(const GraphicsScreen& screen, int width, int height);

struct CharacterArea {
    int rows = 0;
    int columns = 0;
};
CharacterArea CharacterAreaFor(TerminalSize size);

// One cell of a character picture: its text (one character, UTF-8 or ASCII) and its ANSI colour
// (-1 the terminal's own).
struct CharacterCell {
    std::string text = " ";
    int colour = -1;
    bool operator==(const CharacterCell&) const = default;
};

// The display as `area.rows` x `area.columns` cells, row by row; `withPixels` false for the text
// layer alone.
std::vector<CharacterCell> CharacterPicture(const Display& display, CharacterArea area, bool unicode, bool withPixels);

// The cell of a character picture of `area` where the text cursor shows (row and column from 0).
struct CharacterPosition {
    int row = 0;
    int column = 0;
    bool operator==(const CharacterPosition&) const = default;
};
CharacterPosition CharacterCursor(const Display& display, CharacterArea area);

class GraphicsOutput {
public:
    GraphicsOutput(GraphicsMeans means, TerminalStyle style, CellPixels cell);

    GraphicsMeans means() const { return means_; }
    // Whether a graphics screen is on the terminal now.
    bool shown() const { return shown_; }

    // The bytes that bring the terminal to the display's graphics screen; nothing when it shows
    // it already. `showCursor`: a line is read, the cursor shows where it goes (character
    // pictures only).
    std::string render(const Display& display, TerminalSize size, bool showCursor);
    // The bytes that take the graphics screen away (the terminal is then blank and must be
    // redrawn whole).
    std::string leave();
    // The next render sends everything again (a resize, another program used the terminal).
    void invalidate() { valid_ = false; }

private:
    std::string renderPixels(const Display& display);
    std::string renderCharacters(const Display& display, TerminalSize size, bool showCursor);

    GraphicsMeans means_;
    TerminalStyle style_;
    CellPixels cell_;
    bool shown_ = false;
    bool valid_ = false;
    int mode_ = -1;
    uint64_t graphicsVersion_ = 0;
    uint64_t textVersion_ = 0;
    bool cursorShown_ = false;
    CharacterArea area_;
    int top_ = 0;  // the picture row on the terminal's first row
    CharacterArea visible_;
    std::vector<CharacterCell> cells_;
    CharacterPosition cursorAt_;
    // The frame buffer of the pixel picture last sent.
    std::vector<uint8_t> sentPixels_;
};

}  // namespace qv::platform
