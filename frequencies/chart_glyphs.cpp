/*
 * Turns 8 x 8 font rows into pixel positions or into address-and-bits pairs for video memory, and
 * leaves the drawing to the caller. Coordinates are first wrapped into 640 x 200, so a glyph over
 * one edge continues at the opposite one. Modes 1 and 3 go pixel by pixel through AddPixel; the
 * other modes use the layout of VideoAddress. Entries can share an address, so their bits must be
 * OR-ed, not stored.
 */
#include "frequencies/chart_glyphs.h"

#include "core/numbers.h"
#include "platform/font_8x8.h"

namespace qv::frequencies {

long WrapCoordinate(long value, long size) {
    // The remainder takes the sign of the dividend: -3 with size 200 leaves -3, which becomes 197.
    const long remainder = value % size;
    return remainder < 0 ? remainder + size : remainder;
}

std::vector<LabelPoint> WideGlyphPoints(long x, long y, uint8_t character) {
    std::vector<LabelPoint> points;
    if (character > 127) return points;
    for (int k = 0; k < 8; ++k) {
        const uint8_t bits = platform::GlyphRow(character, k);
        for (int j = 0; j < 8; ++j) {
            if ((bits & (0x80 >> j)) == 0) continue;
            const long py = WrapCoordinate(y - 7 + k, 200);
            points.push_back({WrapCoordinate(x + 2 * j, 640), py});
            points.push_back({WrapCoordinate(x + 2 * j + 1, 640), py});
        }
    }
    return points;
}

std::vector<LabelLetter> DrawLabelLetters(double column, double row, const std::string& text) {
    std::vector<LabelLetter> letters;
    long x = core::RoundToInteger(8.0 * column);
    const long y = core::RoundToInteger(8.0 * row);
    for (char c : text) {
        // The step comes before the letter is stored, so the first stands 15 pixels right of
        // 8·column. A wide glyph covers 16 columns, so neighbours share one.
        x += 15;
        letters.push_back({x, y, static_cast<uint8_t>(c)});
    }
    return letters;
}

// Even and odd lines lie in separate banks 8192 bytes apart: (17, 3) gives 8192 + 80 + 2 = 8274.
long VideoAddress(long x, long y) { return 8192 * (y % 2) + 80 * (y / 2) + x / 8; }

namespace {

constexpr long kModeOneWidth = 320;

// Pixel (x, y) (x below 640, y below 200) in the foreground colour of mode 1 (nothing right of
// its 320 columns) or mode 3.
void AddPixel(std::vector<VideoByte>& bytes, int mode, long x, long y) {
    if (mode == 3) {
        bytes.push_back({8192 * (y % 4) + 90 * (y / 4) + x / 8, static_cast<uint8_t>(0x80 >> (x % 8))});
    } else if (x < kModeOneWidth) {
        // Two bits a pixel: x = 5 is in byte 1 of its line with mask 0xC0 >> 2 = 0x30.
        bytes.push_back({8192 * (y % 2) + 80 * (y / 2) + x / 4, static_cast<uint8_t>(0xC0 >> (2 * (x % 4)))});
    }
}

bool HasOwnLayout(int mode) { return mode == 1 || mode == 3; }

}  // namespace

std::vector<VideoByte> GlyphVideoBytes(long x, long y, uint8_t character, int mode) {
    std::vector<VideoByte> bytes;
    if (character > 127) return bytes;
    const long left = WrapCoordinate(x, 640);
    if (HasOwnLayout(mode)) {
        for (int k = 0; k < 8; ++k) {
            const uint8_t bits = platform::GlyphRow(character, k);
            const long line = WrapCoordinate(y - 7 + k, 200);
            for (int j = 0; j < 8; ++j)
                if (bits & (0x80 >> j)) AddPixel(bytes, mode, (left + j) % 640, line);
        }
        return bytes;
    }
    const int shift = static_cast<int>(left % 8);
    const long byteColumn = left / 8;
    for (int k = 0; k < 8; ++k) {
        const uint8_t bits = platform::GlyphRow(character, k);
        if (bits == 0) continue;
        const long line = WrapCoordinate(y - 7 + k, 200);
        const long lineStart = VideoAddress(0, line);
        bytes.push_back({lineStart + byteColumn, static_cast<uint8_t>(bits >> shift)});
        if (shift > 0) {
            // The bits shifted out of the first byte start the next one: 0xFF at shift 3 gives
            // 0x1F, then 0xE0. After byte column 79 the spill goes to column 0 of the same line.
            const uint8_t spill = static_cast<uint8_t>(bits << (8 - shift));
            if (spill != 0) bytes.push_back({lineStart + (byteColumn + 1) % 80, spill});
        }
    }
    return bytes;
}

std::vector<VideoByte> VerticalCharVideoBytes(long x, long y, uint8_t character, int mode) {
    std::vector<VideoByte> bytes;
    if (character > 127) return bytes;
    for (int k = 0; k < 8; ++k) {
        const uint8_t bits = platform::GlyphRow(character, k);
        for (int b = 7; b >= 0; --b) {
            if ((bits & (1 << b)) == 0) continue;
            const long line = WrapCoordinate(y - (7 - b), 200);
            // Two columns for each font row make the double width; the eight rows together span x
            // - 15 to x.
            for (long column : {x - 15 + 2 * k, x - 14 + 2 * k}) {
                const long px = WrapCoordinate(column, 640);
                if (HasOwnLayout(mode)) {
                    AddPixel(bytes, mode, px, line);
                } else {
                    bytes.push_back({VideoAddress(px, line), static_cast<uint8_t>(0x80 >> (px % 8))});
                }
            }
        }
    }
    return bytes;
}

}  // namespace qv::frequencies
