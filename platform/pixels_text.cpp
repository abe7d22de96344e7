/*
 * Renders a rectangle of a graphics screen as text, one character a pixel, clipping it to the
 * screen and putting a header line first.
 */
#include "platform/pixels_text.h"

#include <algorithm>

#include "platform/graphics_screen.h"

namespace qv::platform {

// The corners may come in any order and are not clipped; pixels outside the screen read as 0 and
// become dots.
std::string PixelRows(const GraphicsScreen& screen, int x0, int y0, int x1, int y1) {
    std::string text;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        if (!text.empty()) text += '\n';
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
            const int colour = screen.pixel(x, y);
            text += colour == 0 ? '.' : static_cast<char>('0' + colour);
        }
    }
    return text;
}

std::string PixelsText(const GraphicsScreen& screen, PixelRectangle r) {
    const int left = std::max(std::min(r.x0, r.x1), 0);
    const int right = std::min(std::max(r.x0, r.x1), screen.width() - 1);
    const int top = std::max(std::min(r.y0, r.y1), 0);
    const int bottom = std::min(std::max(r.y0, r.y1), screen.height() - 1);
    // Corners 650 and 700 on a 640-wide screen give left 650, right 639; mode 0 has width 0, so
    // right is -1.
    if (left > right || top > bottom) return "=== pixels none\n";
    std::string text = "=== pixels " + std::to_string(left) + ' ' + std::to_string(top) + ' ' + std::to_string(right) +
                       ' ' + std::to_string(bottom) + '\n';
    text += PixelRows(screen, left, top, right, bottom);
    text += '\n';
    return text;
}

}  // namespace qv::platform
