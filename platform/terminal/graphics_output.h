// Shows a graphics screen in the terminal, by the means chosen at start-up
// (graphics_detection.h), and takes it away again.
//
// - kitty: the screen as a PNG picture, transmitted and placed over the 80 x 25 cell area, at its
//   top and centred across it (image 1, placement 1), replaced by each new frame and deleted on
//   the way back to the text screen;
// - sixel: the screen as a sixel image of up to four colours at the same place;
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
// The pixel pictures have the 4:3 shape of the display the layouts were drawn for, as large as
// fits into 80 x 25 cells of the terminal's cell size, scaled by nearest neighbour so lines stay
// sharp. The character pictures take as many cells as the terminal has while keeping 4:3 for cells
// twice as tall as wide, and never fewer than the text layer's 25 rows and 80 columns; a smaller
// terminal shows the part of them that fits, its rows following the cursor as the text screen's
// do (terminal_output.h).
//
// Colours: mode 1 in its four colours (black, cyan, magenta, white), modes 2 and 3 white on black;
// without colour (NO_COLOR) the character pictures are plain.
//
// Only changes are sent: render returns nothing while neither the pixels nor (for the character
// pictures) the text layer nor the cursor changed.
#pragma once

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

// The cells and pixels of a pixel picture: 4:3 inside 80 x 25 cells.
struct PictureArea {
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
};
PictureArea PictureAreaFor(CellPixels cell);

// The bytes that transmit and place `png` (a PNG file's bytes) as kitty image 1 over the area
// whose top-left corner is the cursor, the cursor left where it is.
std::string KittyPicture(std::string_view png, const PictureArea& area);
// Deletes kitty image 1 and its data.
inline constexpr std::string_view kKittyDelete = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

// The graphics screen as a sixel image of `width` x `height` pixels in the colours of its mode.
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
};

}  // namespace qv::platform
