// A rectangle of a graphics screen as text, one character a pixel: '.' for colour 0, the digit of
// the colour otherwise. The pixels command of a scripted run prints it; tests compare with it.
//
//   === pixels X0 Y0 X1 Y1      (the rectangle clipped to the screen)
//   ..1..                       (one line a pixel row, from Y0 down to Y1)
//
// A rectangle entirely outside the screen prints "=== pixels none" alone.
#pragma once

#include <string>

namespace qv::platform {

class GraphicsScreen;

struct PixelRectangle {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// The block above, each line ending in a line feed. The corners may come in any order.
std::string PixelsText(const GraphicsScreen& screen, PixelRectangle rectangle);

// The rows alone, joined by line feeds, without the header: what a test writes as expectation.
std::string PixelRows(const GraphicsScreen& screen, int x0, int y0, int x1, int y1);

}  // namespace qv::platform
