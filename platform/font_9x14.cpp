#include "platform/font_9x14.h"

#include "platform/font_8x8.h"

namespace qv::platform {

namespace {

// The 8 x 8 row shown in each of the 14 rows; -1 a blank row.
constexpr int kTextRowSource[kTallGlyphHeight] = {-1, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, -1};

bool IsLineGraphics(uint8_t code) { return code >= 176 && code <= 223; }

}  // namespace

uint16_t TallGlyphRow(uint8_t code, int row) {
    if (row < 0 || row >= kTallGlyphHeight) return 0;
    const int source = IsLineGraphics(code) ? row * kGlyphSize / kTallGlyphHeight : kTextRowSource[row];
    if (source < 0) return 0;
    const uint8_t bits = GlyphRow(code, source);
    uint16_t wide = static_cast<uint16_t>(bits << 1);
    if (code >= 192 && code <= 223 && (bits & 1) != 0) wide |= 1;
    return wide;
}

}  // namespace qv::platform
