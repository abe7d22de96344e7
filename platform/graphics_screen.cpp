/*
 * Keeps the picture of an emulated graphics mode as bytes laid out like video memory and, beside
 * it, the characters that stand on that picture. reset must choose a mode before anything can be
 * drawn, since the drawing calls raise an illegal function call in mode 0. Shapes, fills and
 * images end in plot, which changes one pixel in memory_ and marks the text cell when the pixel is
 * cleared; orVideoByte goes to the memory directly. Calls that can erase finish with
 * dropTextOfClearedCells, which turns marked cells that are now blank into spaces in text_. pen_
 * is shared too: drawing calls leave it where lineTo and penString go on from.
 */
#include "platform/graphics_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <utility>

#include "platform/font_8x8.h"
#include "platform/font_9x14.h"
#include "platform/run_time_error.h"

namespace qv::platform {

namespace {

// GraphicsModeOf takes entry mode - 1, so the entries must stay in the order of their mode
// numbers, without gaps. The last number sizes memory_ and must cover the highest offset byteOf
// can give: in mode 3 the pixel (719, 347) is at 3 * 8192 + 86 * 90 + 89 = 32405, below 32768.
constexpr GraphicsModeInfo kModes[] = {
    {1, 320, 200, 4, 2, 8, 8, 40, 16384},
    {2, 640, 200, 2, 1, 8, 8, 80, 16384},
    {3, 720, 348, 2, 1, kTallCellWidth, kTallGlyphHeight, 80, 32768},
};

constexpr double kFullTurn = 2 * std::numbers::pi;

[[noreturn]] void IllegalFunctionCall() { throw RunTimeError(ErrorCode::IllegalFunctionCall); }

// Rounds towards minus infinity, where the language's division rounds towards zero: -7 / 2 gives
// -3 with a remainder, and the signs differ, so the result is -4. Positions left of or above the
// screen need this to round the same way as those on it.
long FloorDivide(long a, long b) {
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Coordinates are kept within a billion pixels of the screen, so that no sum or product of them
// overflows; nothing that far away would show.
constexpr long kFarthest = 1000000000L;
long Near(long v) { return std::clamp(v, -kFarthest, kFarthest); }

// The nearest whole number of a non-negative value, a half going up.
long RoundUp(double v) { return static_cast<long>(std::floor(v + 0.5)); }

// The offsets d in 0..radius for which centre + d or centre - d lies in 0..size-1.
std::vector<long> VisibleOffsets(long centre, long radius, long size) {
    std::vector<long> offsets;
    // The first pair serves centre + d, the second centre - d. With centre 10, radius 400 and size
    // 320 they are 0..309 and 0..10, so 0..10 comes twice; the set in EllipseOutline absorbs that.
    // A side that cannot reach the screen has low above high and adds nothing.
    for (const auto& [low, high] : {std::pair{std::max(0L, -centre), std::min(radius, size - 1 - centre)},
                                    std::pair{std::max(0L, centre - (size - 1)), std::min(radius, centre)}}) {
        for (long d = low; d <= high; ++d) offsets.push_back(d);
    }
    return offsets;
}

// The offsets of an ellipse's outline from its centre (cx, cy): for every column the nearest row
// and for every row the nearest column, so that steep and flat parts are both closed. Only the
// columns and rows that can reach the width x height screen are worked out.
std::set<std::pair<long, long>> EllipseOutline(long cx, long cy, double rx, double ry, long width, long height) {
    std::set<std::pair<long, long>> points;
    for (long dx : VisibleOffsets(cx, RoundUp(rx), width)) {
        // A radius of 0 takes the value 1, which makes the other offset 0 and avoids a division by
        // zero.
        const double u = rx > 0 ? std::min(1.0, static_cast<double>(dx) / rx) : 1.0;
        const long dy = RoundUp(ry * std::sqrt(1.0 - u * u));
        // An offset visible on one side is entered with its mirror images too, though these may be
        // off the screen; plotFar drops them later. The set also merges the doubles that arise
        // when dx or dy is 0.
        for (long sx : {-1, 1})
            for (long sy : {-1, 1}) points.insert({sx * dx, sy * dy});
    }
    for (long dy : VisibleOffsets(cy, RoundUp(ry), height)) {
        // The limit of 1 matters when the radius is not whole: ry = 2.5 rounds up to 3, and 3 /
        // 2.5 would put a negative number under the square root below.
        const double v = ry > 0 ? std::min(1.0, static_cast<double>(dy) / ry) : 1.0;
        const long dx = RoundUp(rx * std::sqrt(1.0 - v * v));
        for (long sx : {-1, 1})
            for (long sy : {-1, 1}) points.insert({sx * dx, sy * dy});
    }
    return points;
}

// The angle t (0 to 2π) of an outline offset, as in (r·cos t, −aspect·r·sin t).
double ParametricAngle(long dx, long dy, double rx, double ry) {
    // Rows count downwards while angles run counter-clockwise, hence the minus. Dividing by the
    // radii undoes the flattening: with rx = 10 and ry = 5 the offset (0, -5) gives a quarter
    // turn, and (0, 5) gives minus a quarter, returned as three quarters. The tiny lower bound
    // keeps a zero radius from dividing by zero.
    const double t = std::atan2(-static_cast<double>(dy) / std::max(ry, 1e-9), static_cast<double>(dx) / std::max(rx, 1e-9));
    return t < 0 ? t + kFullTurn : t;
}

bool WithinArc(double t, double start, double end) {
    return start <= end ? (t >= start && t <= end) : (t >= start || t <= end);
}

}  // namespace

const GraphicsModeInfo& GraphicsModeOf(int mode) {
    if (mode < 1 || mode > 3) IllegalFunctionCall();
    return kModes[mode - 1];
}

// A wrong mode number raises the error in GraphicsModeOf before any state has changed. text_
// itself is not cleared here.
void GraphicsScreen::reset(int mode) {
    if (mode == 0) {
        mode_ = 0;
        memory_.clear();
        glyphBoxes_.clear();
    } else {
        const GraphicsModeInfo& m = GraphicsModeOf(mode);
        mode_ = mode;
        memory_.assign(static_cast<size_t>(m.memoryBytes), 0);
        // Both tables hold one entry per text cell, row after row, and take the number of rows
        // text_ has at this moment. text_ must therefore have its rows for the mode before this
        // call, as the cell indexes used elsewhere rely on it.
        clearedCells_.assign(static_cast<size_t>(m.textColumns) * text_.rows(), false);
        glyphBoxes_.assign(static_cast<size_t>(m.textColumns) * text_.rows(), std::nullopt);
        pen_ = {m.width / 2, m.height / 2};
    }
    touched_ = true;
    changed();
}

const GraphicsModeInfo& GraphicsScreen::info() const {
    requireMode();
    return GraphicsModeOf(mode_);
}

void GraphicsScreen::requireMode() const {
    if (mode_ == 0) IllegalFunctionCall();
}

// No colour means the highest one of the mode. Numbers from 0 to 255 wrap round the mode's
// colours: 6 is colour 2 in mode 1 (four colours) and colour 0 in mode 2. Callers ask for this
// before they draw or move the pen, so a bad number leaves both as they were.
int GraphicsScreen::colourOf(std::optional<int> colour) const {
    const GraphicsModeInfo& m = info();
    if (!colour) return m.colours - 1;
    if (*colour < 0 || *colour > 255) IllegalFunctionCall();
    return *colour % m.colours;
}

bool GraphicsScreen::inside(int x, int y) const {
    // The mode is tested first because info() raises an error in mode 0; this way pixel simply
    // answers 0 there.
    return mode_ != 0 && x >= 0 && y >= 0 && x < info().width && y < info().height;
}

// Rows are interleaved in banks of 8192 bytes: two banks of 80-byte rows in modes 1 and 2, four
// banks of 90-byte rows in mode 3. In mode 1 the pixel (5, 3) is in byte 8192 + 80 + 1 = 8273.
size_t GraphicsScreen::byteOf(int x, int y) const {
    switch (mode_) {
    case 1: return static_cast<size_t>(8192 * (y % 2) + 80 * (y / 2) + x / 4);
    case 2: return static_cast<size_t>(8192 * (y % 2) + 80 * (y / 2) + x / 8);
    default: return static_cast<size_t>(8192 * (y % 4) + 90 * (y / 4) + x / 8);
    }
}

// The leftmost pixel sits in the highest bits of its byte. In mode 1, x = 5 is the second of four
// two-bit pixels, so its shift is 4.
int GraphicsScreen::shiftOf(int x) const { return mode_ == 1 ? 6 - 2 * (x % 4) : 7 - x % 8; }

int GraphicsScreen::pixel(int x, int y) const {
    if (!inside(x, y)) return 0;
    const int mask = mode_ == 1 ? 3 : 1;
    return (memory_[byteOf(x, y)] >> shiftOf(x)) & mask;
}

void GraphicsScreen::plotFar(long x, long y, int colour) {
    // Tested as long, before the conversion to int, so that a far coordinate cannot be cut down to
    // one on the screen.
    if (x >= 0 && y >= 0 && x < info().width && y < info().height) plot(static_cast<int>(x), static_cast<int>(y), colour);
}

void GraphicsScreen::plot(int x, int y, int colour) {
    if (!inside(x, y)) return;
    const int mask = mode_ == 1 ? 3 : 1;
    // Setting a pixel to 0 may erase a character, but one pixel does not tell; the cell is only
    // marked here and judged by dropTextOfClearedCells when the figure is complete.
    if ((colour & mask) == 0 && trackClears_) {
        const GraphicsModeInfo& m = info();
        const int row = y / m.cellHeight;
        if (row < text_.rows()) clearedCells_[static_cast<size_t>(row * m.textColumns + x / m.cellWidth)] = true;
    }
    uint8_t& byte = memory_[byteOf(x, y)];
    const int shift = shiftOf(x);
    // The pixel's bits are replaced and its neighbours kept: in mode 1, colour 2 at shift 4 turns
    // 0xFF into 0xCF | 0x20 = 0xEF.
    const auto drawn = static_cast<uint8_t>((byte & ~(mask << shift)) | ((colour & mask) << shift));
    touched_ = touched_ || drawn != byte;
    byte = drawn;
}

void GraphicsScreen::setPoint(int x, int y, std::optional<int> colour) {
    const int c = colourOf(colour);
    plot(x, y, c);
    pen_ = {x, y};
    dropTextOfClearedCells();
    changed();
}

// Every step along the longer axis sets one pixel, the other coordinate the nearest one to the
// ideal line (a half going away from the start). Only the steps that can reach the screen are
// walked, so a line to a point far outside costs no more than one across the screen.
void GraphicsScreen::rasterLine(long x1, long y1, long x2, long y2, int colour) {
    x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
    const long dx = std::labs(x2 - x1);
    const long dy = std::labs(y2 - y1);
    const long sx = x2 >= x1 ? 1 : -1;
    const long sy = y2 >= y1 ? 1 : -1;
    const bool alongX = dx >= dy;
    const long steps = alongX ? dx : dy;
    const long minor = alongX ? dy : dx;
    const long start = alongX ? x1 : y1;
    const long direction = alongX ? sx : sy;
    const long limit = alongX ? info().width : info().height;
    // The steps i with 0 <= start + direction·i < limit.
    long first = 0;
    long last = steps;
    // A line going right from x = -10 starts at step 10; one going left from x = 330 on a
    // 320-pixel screen starts at step 11. When no step reaches the screen, first exceeds last and
    // nothing is drawn.
    if (direction > 0) {
        first = std::max(first, -start);
        last = std::min(last, limit - 1 - start);
    } else {
        first = std::max(first, start - (limit - 1));
        last = std::min(last, start);
    }
    for (long i = first; i <= last; ++i) {
        // This is i * minor / steps rounded to the nearest. From (0, 0) to (5, 2) the offsets are
        // 0, 0, 1, 1, 2, 2; from (0, 0) to (4, 2) step 1 is an exact half and gives 1. A line of a
        // single point has steps 0 and must not divide.
        const long offset = steps == 0 ? 0 : FloorDivide(2 * i * minor + steps, 2 * steps);
        const long x = alongX ? x1 + sx * i : x1 + sx * offset;
        const long y = alongX ? y1 + sy * offset : y1 + sy * i;
        // The range of steps bounds the longer axis alone, so the other coordinate can still be
        // off the screen.
        if (x >= 0 && y >= 0 && x < info().width && y < info().height) plot(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2, std::optional<int> colour) {
    const int c = colourOf(colour);
    rasterLine(x1, y1, x2, y2, c);
    pen_ = {x2, y2};
    dropTextOfClearedCells();
    changed();
}

// Goes on from where the last call left the pen: the second point of a line or filledBox, the
// centre of an arc, the starting point of a fill, the top left of an image.
void GraphicsScreen::lineTo(int x2, int y2, std::optional<int> colour) { line(pen_.x, pen_.y, x2, y2, colour); }

void GraphicsScreen::filledBox(int x1, int y1, int x2, int y2, std::optional<int> colour) {
    const int c = colourOf(colour);
    // The corners may come in any order. A box wholly outside becomes an empty range: x from -20
    // to -5 gives left 0 and right -5. The pen still goes to the second corner as given.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), info().width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), info().height - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) plot(x, y, c);
    pen_ = {x2, y2};
    dropTextOfClearedCells();
    changed();
}

// Each letter, in either case, draws a line from the pen and takes the pen along; "u10r5" from
// (160, 100) goes to (160, 90) and then (165, 90). The number must follow its letter directly: in
// "u 5" the u moves by 1 and the 5 is then an unknown command. Moves ahead of an unknown command
// have already been drawn when the error is raised.
void GraphicsScreen::penString(std::string_view commands) {
    requireMode();
    const int colour = foregroundColour();
    size_t i = 0;
    while (i < commands.size()) {
        const char command = static_cast<char>(std::tolower(static_cast<unsigned char>(commands[i++])));
        if (command == ' ' || command == ';') continue;
        int dx = 0;
        int dy = 0;
        switch (command) {
        case 'u': dy = -1; break;
        case 'd': dy = 1; break;
        case 'l': dx = -1; break;
        case 'r': dx = 1; break;
        default: IllegalFunctionCall();
        }
        long count = 0;
        bool digits = false;
        while (i < commands.size() && commands[i] >= '0' && commands[i] <= '9') {
            // The cap keeps a long run of digits from overflowing; the digits are still consumed
            // to the end.
            count = std::min(count * 10 + (commands[i++] - '0'), 100000L);
            digits = true;
        }
        // A missing number means 1, while a written 0 stays 0 and draws just the point under the
        // pen.
        if (!digits) count = 1;
        const int x = static_cast<int>(Near(pen_.x + dx * count));
        const int y = static_cast<int>(Near(pen_.y + dy * count));
        rasterLine(pen_.x, pen_.y, x, y, colour);
        pen_ = {x, y};
    }
    changed();
}

void GraphicsScreen::arc(int cx, int cy, int radius, std::optional<int> colour, std::optional<double> aspect,
                         std::optional<double> start, std::optional<double> end) {
    const GraphicsModeInfo& m = info();
    const int c = colourOf(colour);
    // The default makes a circle look round on a 4:3 picture: 4/3 * 200 / 320 is about 0.83 in
    // mode 1. The radius is counted in horizontal pixels and the height scaled from it, so a
    // radius of 50 reaches about 42 rows up.
    const double a = aspect ? std::fabs(*aspect) : 4.0 / 3.0 * m.height / m.width;
    const double rx = static_cast<double>(std::min(std::labs(radius), kFarthest));
    const double ry = rx * a;
    const bool partial = start.has_value() || end.has_value();
    double from = start.value_or(0.0);
    double to = end.value_or(kFullTurn);
    // A negative angle asks for a line from the centre to that end of the arc. The sign has to be
    // read before the next lines strip it and limit the angle to a full turn.
    const bool lineAtStart = from < 0;
    const bool lineAtEnd = to < 0;
    from = std::min(std::fabs(from), kFullTurn);
    to = std::min(std::fabs(to), kFullTurn);

    for (const auto& [dx, dy] : EllipseOutline(cx, cy, rx, ry, m.width, m.height)) {
        if (!partial || WithinArc(ParametricAngle(dx, dy, rx, ry), from, to)) plotFar(cx + dx, cy + dy, c);
    }
    if (partial) {
        // The ends are plotted on their own because the angles of the rounded outline pixels can
        // fall just outside the arc. Here y is subtracted, as angles go upwards and rows
        // downwards.
        for (const auto& [angle, withLine] : {std::pair{from, lineAtStart}, std::pair{to, lineAtEnd}}) {
            const long ex = cx + std::lround(rx * std::cos(angle));
            const long ey = cy - std::lround(ry * std::sin(angle));
            plotFar(ex, ey, c);
            if (withLine) rasterLine(cx, cy, ex, ey, c);
        }
    }
    pen_ = {cx, cy};
    dropTextOfClearedCells();
    changed();
}

// Paints the area around (x, y) up to the border colour, spreading to the four direct neighbours
// but not diagonally. The pen moves there even when nothing is painted: for a tile of one zero
// byte, a start off the screen or a start on the border.
void GraphicsScreen::fill(int x, int y, std::string_view tile, int border) {
    requireMode();
    if (tile.empty()) IllegalFunctionCall();
    const int borderColour = colourOf(border);
    pen_ = {x, y};
    if (tile.size() == 1 && tile[0] == '\0') return;
    if (!inside(x, y) || pixel(x, y) == borderColour) return;
    const GraphicsModeInfo& m = info();
    // The area first, then the paint: tile pixels of any colour never stop or leak the area.
    std::vector<bool> area(static_cast<size_t>(m.width) * m.height, false);
    std::vector<PixelPoint> todo{{x, y}};
    int left = x, right = x, top = y, bottom = y;
    auto take = [&](int px, int py) {
        if (!inside(px, py)) return;
        const size_t at = static_cast<size_t>(py) * m.width + px;
        if (area[at] || pixel(px, py) == borderColour) return;
        // Marked when put on the list, not when taken off, so that a pixel with several neighbours
        // in the area is listed once.
        area[at] = true;
        todo.push_back({px, py});
    };
    area[static_cast<size_t>(y) * m.width + x] = true;
    while (!todo.empty()) {
        const PixelPoint p = todo.back();
        todo.pop_back();
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        take(p.x + 1, p.y);
        take(p.x - 1, p.y);
        take(p.x, p.y + 1);
        take(p.x, p.y - 1);
    }
    const int mask = m.colours - 1;
    for (int py = top; py <= bottom; ++py) {
        // The tile is tied to the screen, not to the starting point: row py uses byte py modulo
        // the tile's length, so separate fills with one tile line up.
        const auto pattern = static_cast<uint8_t>(tile[static_cast<size_t>(py) % tile.size()]);
        for (int px = left; px <= right; ++px) {
            if (!area[static_cast<size_t>(py) * m.width + px]) continue;
            // A tile byte is laid out like a byte of video memory: in mode 1, 0x1B paints the
            // colours 0, 1, 2, 3 across four pixels.
            plot(px, py, (pattern >> shiftOf(px)) & mask);
        }
    }
    dropTextOfClearedCells();
    changed();
}

// Copies the part of the rectangle that is on the screen. The first word is the width in bits, the
// second the height; then come the rows, each padded to whole bytes, two bytes to a word with the
// low byte first. Five pixels by three rows in mode 2 make three bytes, thus two words, the last
// high byte being 0.
GraphicsImage GraphicsScreen::takeImage(int x1, int y1, int x2, int y2) const {
    const GraphicsModeInfo& m = info();
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), m.width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), m.height - 1);
    const int width = std::max(right - left + 1, 0);
    const int height = std::max(bottom - top + 1, 0);
    const int bits = width * m.bitsPerPixel;
    const int rowBytes = (bits + 7) / 8;
    std::vector<uint8_t> bytes(static_cast<size_t>(rowBytes) * height, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int bit = column * m.bitsPerPixel;
            const int shift = 8 - m.bitsPerPixel - bit % 8;
            bytes[static_cast<size_t>(row) * rowBytes + bit / 8] |=
                static_cast<uint8_t>(pixel(left + column, top + row) << shift);
        }
    GraphicsImage image;
    image.words = {static_cast<int16_t>(bits), static_cast<int16_t>(height)};
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const int low = bytes[i];
        const int high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        image.words.push_back(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
    }
    // The text of the cells whose centre lies inside the rectangle.
    for (int row = 1; row <= text_.rows(); ++row)
        for (int column = 1; column <= text_.columns(); ++column) {
            const uint8_t character = text_.cell(row, column).character;
            if (character == ' ' || character == 0 || character == 255) continue;
            const int cellLeft = (column - 1) * m.cellWidth;
            const int cellTop = (row - 1) * m.cellHeight;
            const int centreX = cellLeft + m.cellWidth / 2;
            const int centreY = cellTop + m.cellHeight / 2;
            if (centreX < left || centreX > right || centreY < top || centreY > bottom) continue;
            // Positions are relative to the clipped rectangle and can be negative: with left = 3
            // the first cell, centred on 4, is carried at x = -3.
            image.text.push_back({cellLeft - left, cellTop - top, character});
        }
    return image;
}

// The image is checked against its own header before anything is drawn. Its width is stored in
// bits, so the current mode decides the pixels: 10 bits are 5 pixels in mode 1 and 10 in mode 2.
void GraphicsScreen::putImage(int x, int y, const GraphicsImage& image) {
    const GraphicsModeInfo& m = info();
    if (image.words.size() < 2 || image.words[0] < 0 || image.words[1] < 0) IllegalFunctionCall();
    const int bits = image.words[0];
    const int height = image.words[1];
    const int width = bits / m.bitsPerPixel;
    const int rowBytes = (bits + 7) / 8;
    const size_t byteCount = static_cast<size_t>(rowBytes) * height;
    if ((image.words.size() - 2) * 2 < byteCount) IllegalFunctionCall();
    auto byteAt = [&](size_t i) {
        const auto word = static_cast<uint16_t>(image.words[2 + i / 2]);
        return static_cast<uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
    };
    const int mask = m.colours - 1;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int bit = column * m.bitsPerPixel;
            const int colour = (byteAt(static_cast<size_t>(row) * rowBytes + bit / 8) >> (8 - m.bitsPerPixel - bit % 8)) & mask;
            // Colours are combined with what is there: 1 over 2 gives 3. Zero pixels are skipped,
            // so this call clears nothing and needs no dropTextOfClearedCells.
            if (colour != 0) plot(x + column, y + row, pixel(x + column, y + row) | colour);
        }
    for (const GraphicsImage::CarriedCharacter& carried : image.text) {
        // Picks the cell nearest to where the character lands: with cells 8 wide, a left edge at
        // 13 gives 34 / 16 = 2, column 3. An edge at -5 gives -2 / 16, floored to -1, so column 0
        // and the character is dropped; plain division would have put it in column 1. The box
        // keeps the exact pixel position.
        const long column = FloorDivide(2L * (x + carried.x) + m.cellWidth, 2L * m.cellWidth) + 1;
        const long row = FloorDivide(2L * (y + carried.y) + m.cellHeight, 2L * m.cellHeight) + 1;
        if (column >= 1 && column <= text_.columns() && row >= 1 && row <= text_.rows()) {
            const GlyphBox landed{x + carried.x, y + carried.y, m.cellWidth, m.cellHeight};
            setTextCharacter({static_cast<int>(row), static_cast<int>(column)}, carried.character, landed);
        }
    }
    pen_ = {x, y};
    changed();
}

// The address counts from the start of memory_, in the layout of byteOf; one outside is ignored.
// Bits are added and none cleared, so no text can be erased.
void GraphicsScreen::orVideoByte(long address, uint8_t bits) {
    requireMode();
    if (address < 0 || address >= static_cast<long>(memory_.size())) return;
    uint8_t& byte = memory_[static_cast<size_t>(address)];
    touched_ = touched_ || (byte | bits) != byte;
    byte |= bits;
    changed();
}

// Records a character whose pixels are drawn elsewhere; it belongs to the cell that holds the
// centre of its box.
void GraphicsScreen::noteCharacter(int left, int top, int width, int height, uint8_t character) {
    const GraphicsModeInfo& m = info();
    const long centreX = left + width / 2;
    const long centreY = top + height / 2;
    // Must come before the divisions, which round towards zero and would take a centre just off
    // the screen for the first column or row.
    if (centreX < 0 || centreY < 0) return;
    const long column = centreX / m.cellWidth + 1;
    const long row = centreY / m.cellHeight + 1;
    if (column > text_.columns() || row > text_.rows()) return;
    setTextCharacter({static_cast<int>(row), static_cast<int>(column)}, character, GlyphBox{left, top, width, height});
    changed();
}

// Rows and columns count from 1 and must lie within the grid, as the index is not checked. A
// character without a noted box fills its own cell.
GlyphBox GraphicsScreen::glyphBox(CellPosition cell) const {
    const GraphicsModeInfo& m = info();
    const std::optional<GlyphBox>& noted = glyphBoxes_[static_cast<size_t>((cell.row - 1) * m.textColumns + cell.column - 1)];
    if (noted) return *noted;
    return {(cell.column - 1) * m.cellWidth, (cell.row - 1) * m.cellHeight, m.cellWidth, m.cellHeight};
}

void GraphicsScreen::setTextCharacter(CellPosition cell, uint8_t character, std::optional<GlyphBox> box) {
    text_.setCharacter(cell, character);
    setGlyphBox(cell, box);
}

void GraphicsScreen::setGlyphBox(CellPosition cell, std::optional<GlyphBox> box) {
    std::optional<GlyphBox>& kept = glyphBoxes_[static_cast<size_t>((cell.row - 1) * info().textColumns + cell.column - 1)];
    touched_ = touched_ || kept != box;
    kept = box;
}

// Draws the glyph with its background, overwriting the whole cell, and forgets a box noted
// earlier. The character is not entered in text_ here. In mode 3 the cells of row 25 start at
// pixel row 336, so their last two rows fall below the screen and plot drops them.
void GraphicsScreen::drawCharacterCell(CellPosition cell, uint8_t character) {
    const GraphicsModeInfo& m = info();
    const int left = (cell.column - 1) * m.cellWidth;
    const int top = (cell.row - 1) * m.cellHeight;
    const int colour = foregroundColour();
    setGlyphBox(cell, std::nullopt);
    // The cell's character is the one printed, whatever its pixels.
    trackClears_ = false;
    for (int row = 0; row < m.cellHeight; ++row) {
        const unsigned bits = mode_ == 3 ? TallGlyphRow(character, row) : GlyphRow(character, row);
        for (int column = 0; column < m.cellWidth; ++column) {
            const bool set = (bits >> (m.cellWidth - 1 - column)) & 1U;
            plot(left + column, top + row, set ? colour : 0);
        }
    }
    trackClears_ = true;
    changed();
}

// Runs once a figure is complete, since a cell cleared and then drawn over is not blank. Marks are
// taken off as they are read; index 85 with 40 columns is row 3, column 6. A single pixel left in
// the cell keeps its character.
void GraphicsScreen::dropTextOfClearedCells() {
    const GraphicsModeInfo& m = info();
    for (size_t i = 0; i < clearedCells_.size(); ++i) {
        if (!clearedCells_[i]) continue;
        clearedCells_[i] = false;
        const int row = static_cast<int>(i) / m.textColumns + 1;
        const int column = static_cast<int>(i) % m.textColumns + 1;
        bool blank = true;
        const int bottom = std::min(row * m.cellHeight, m.height);
        for (int y = (row - 1) * m.cellHeight; blank && y < bottom; ++y)
            for (int x = (column - 1) * m.cellWidth; blank && x < column * m.cellWidth; ++x) blank = pixel(x, y) == 0;
        if (blank) setTextCharacter({row, column}, ' ', std::nullopt);
    }
}

}  // namespace qv::platform
