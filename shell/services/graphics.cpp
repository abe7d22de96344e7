/*
 * Rounds real coordinates to whole pixels and passes each drawing call to the host's graphics
 * screen, while mode switches go to the display that owns it. Pixel is the one place for the
 * rounding, so shapes given the same real coordinate meet at the same pixel. Pen strings, angles
 * and aspects pass through unrounded.
 */
#include "shell/services/graphics.h"

#include <algorithm>

#include "core/numbers.h"
#include "platform/font_8x8.h"
#include "platform/run_time_error.h"

namespace qv::services {

namespace {

// Small enough for a 32-bit int, whose limit is about 2.1 billion, so the cast in Pixel cannot
// overflow after clamping.
constexpr double kFarthest = 1e9;

int Pixel(double v) {
    // A NaN fails both comparisons and reaches RoundToInteger as it is.
    if (v > kFarthest) v = kFarthest;
    if (v < -kFarthest) v = -kFarthest;
    return static_cast<int>(core::RoundToInteger(v));
}

}  // namespace

void Graphics::switchMode(double mode) {
    const long m = core::RoundToInteger(mode);
    // The range is tested after rounding: 0.6 becomes 1 and is accepted, 3.5 becomes 4 and is
    // refused. Mode 0, the text screen, is reached only through switchToText.
    if (m < 1 || m > 3) throw platform::RunTimeError(platform::ErrorCode::IllegalFunctionCall);
    host_.display().setMode(static_cast<int>(m));
}

void Graphics::switchToText() { host_.display().setMode(0); }

void Graphics::setPoint(double x, double y, std::optional<int> colour) { screen().setPoint(Pixel(x), Pixel(y), colour); }

void Graphics::line(double x1, double y1, double x2, double y2, std::optional<int> colour) {
    // Each end is rounded by itself, so a length can change: from 0.5 to 1.5 the line runs from
    // pixel 0 to pixel 2.
    screen().line(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
}

void Graphics::lineTo(double x2, double y2, std::optional<int> colour) { screen().lineTo(Pixel(x2), Pixel(y2), colour); }

void Graphics::filledBox(double x1, double y1, double x2, double y2, std::optional<int> colour) {
    screen().filledBox(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
}

void Graphics::draw(std::string_view penString) { screen().penString(penString); }

void Graphics::circle(double cx, double cy, double radius, int colour, std::optional<double> aspect) {
    // The radius is rounded before the aspect is applied, so 10.5 draws as 10 and the vertical
    // radius follows from that.
    screen().arc(Pixel(cx), Pixel(cy), Pixel(radius), colour, aspect);
}

void Graphics::arc(double cx, double cy, double radius, int colour, double start, double end,
                   std::optional<double> aspect) {
    screen().arc(Pixel(cx), Pixel(cy), Pixel(radius), colour, aspect, start, end);
}

void Graphics::fill(double x, double y, std::string_view tile, int border) { screen().fill(Pixel(x), Pixel(y), tile, border); }

platform::GraphicsImage Graphics::takeImage(double x1, double y1, double x2, double y2) {
    return screen().takeImage(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2));
}

void Graphics::putImage(double x, double y, const platform::GraphicsImage& image) {
    screen().putImage(Pixel(x), Pixel(y), image);
}

// Only the low eight bits choose the glyph: 321 gives 65, and -1 gives 255.
uint8_t Graphics::glyphRow(int code, int row) { return platform::GlyphRow(static_cast<uint8_t>(code & 0xFF), row); }

void Graphics::orVideoByte(long address, int bits) { screen().orVideoByte(address, static_cast<uint8_t>(bits & 0xFF)); }

void Graphics::noteCharacter(double left, double top, int width, int height, uint8_t character) {
    // Only the corner is rounded; width and height are already whole pixels.
    screen().noteCharacter(Pixel(left), Pixel(top), width, height, character);
}

}  // namespace qv::services
