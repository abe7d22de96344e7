// The graphics screen services every chart uses: the mode switch and the drawing operations of
// platform/graphics_screen.h with the program's reals as coordinates, rounded to whole pixels (a
// half to the even neighbour, as every screen position).
//
//   services::Graphics& g = session.graphics;
//   g.switchMode(session.settings.graphicsMode);   // 1, 2 or 3; the screen is cleared
//   session.console.locate(25, 1);                 // text keeps working, in the mode's cells:
//   session.console.print("Press Esc to Continue:");  // 40 x 25 in mode 1, 80 x 25 otherwise
//   g.setPoint(80, 10, 1);
//   g.draw("d170r500");
//   g.arc(160, 110, 70, 1, -(prev + 0.001), -cum, 0.8333333f);
//   g.fill(160 + 35 * std::cos(mid), 110 - 35 * std::sin(mid), tile, 1);
//   platform::GraphicsImage label = g.takeImage(72, 72, 127, 79);
//   g.putImage(10, 17 + 37.5 * k, label);
//   uint8_t bits = services::Graphics::glyphRow('A', 0);
//   g.orVideoByte(8192 * (y % 2) + 80 * (y / 2) + x / 8, bits);
//   g.noteCharacter(x, y - 7, 16, 8, 'A');         // a glyph drawn point by point, for the text layer
//   shell::ScreenReset(session);                   // back to the 80 x 25 text screen
//
// What falls outside the screen is clipped. Coordinates beyond a billion pixels are taken as a
// billion (nothing of them would show); a coordinate that is not a finite number is an overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/graphics_screen.h"
#include "platform/host.h"

namespace qv::services {

class Graphics {
public:
    explicit Graphics(platform::Host& host) : host_(host) {}

    // Graphics mode `mode` rounded (1, 2 or 3, else an illegal function call); the screen is
    // cleared, the text cursor at row 1, column 1.
    void switchMode(double mode);
    // The 80 x 25 text screen (cleared when a graphics screen was shown).
    void switchToText();
    // 0 on the text screen.
    int mode() const { return host_.display().mode(); }

    // A point; it becomes the pen position. Omitted colours are the mode's foreground colour.
    void setPoint(double x, double y, std::optional<int> colour = std::nullopt);
    void line(double x1, double y1, double x2, double y2, std::optional<int> colour = std::nullopt);
    // From the pen position.
    void lineTo(double x2, double y2, std::optional<int> colour = std::nullopt);
    void filledBox(double x1, double y1, double x2, double y2, std::optional<int> colour = std::nullopt);
    // A pen string from the pen position: "r500", "d170r500", "u2d4u2r2l4" ...
    void draw(std::string_view penString);
    // A circle of horizontal radius `radius`, vertical aspect·radius (omitted: round on the 4:3
    // display).
    void circle(double cx, double cy, double radius, int colour, std::optional<double> aspect = std::nullopt);
    // An arc from `start` to `end` (radians counter-clockwise from 3 o'clock; a negative angle
    // adds the radius line to that end).
    void arc(double cx, double cy, double radius, int colour, double start, double end,
             std::optional<double> aspect = std::nullopt);
    // Fills out from (x, y) to the border colour with the tile's pattern rows.
    void fill(double x, double y, std::string_view tile, int border);
    platform::GraphicsImage takeImage(double x1, double y1, double x2, double y2);
    // Puts the image with its top-left corner at (x, y): its set pixels are drawn.
    void putImage(double x, double y, const platform::GraphicsImage& image);
    // Row `row` (0-7) of the 8 x 8 glyph of `code`, bit 7 the leftmost pixel.
    static uint8_t glyphRow(int code, int row);
    // ORs `bits` into the frame buffer byte at `address`.
    void orVideoByte(long address, int bits);
    // A character drawn as a glyph in the box of `width` x `height` pixels at (left, top): the
    // text layer shows it in the cell nearest to it.
    void noteCharacter(double left, double top, int width, int height, uint8_t character);

private:
    platform::GraphicsScreen& screen() { return host_.display().graphics(); }

    platform::Host& host_;
};

}  // namespace qv::services
