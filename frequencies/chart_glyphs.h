// Characters the frequency charts draw themselves at pixel positions: DrawLabel's double-width
// letters (as points), and the normal-width and upright glyphs of the bar graph (as bytes OR-ed
// into the video memory of mode 2, or of mode 1 or 3 when the bar graph is drawn there). Plain
// functions; the charts hand the result to the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::frequencies {

struct LabelPoint {
    long x;
    long y;
    bool operator==(const LabelPoint&) const = default;
};

// A coordinate taken modulo `size`, a negative remainder made positive.
long WrapCoordinate(long value, long size);

// Where DrawLabel(column, row, text) puts each letter: the left edge 15 pixels right of the last
// (the first 15 right of 8·column), the bottom row at 8·row rounded.
struct LabelLetter {
    long x;
    long y;
    uint8_t character;
};
std::vector<LabelLetter> DrawLabelLetters(double column, double row, const std::string& text);

// The double-width glyph of one character with its left edge at x and its bottom row at y,
// wrapped into 640 x 200; nothing for a code above 127.
std::vector<LabelPoint> WideGlyphPoints(long x, long y, uint8_t character);

// A byte to OR into video memory at its address (mode 2: 8192·(y mod 2) + 80·(y \ 2) + x \ 8).
struct VideoByte {
    long address;
    uint8_t bits;
    bool operator==(const VideoByte&) const = default;
};

long VideoAddress(long x, long y);

// DrawGlyph: the glyph at normal width, left edge x, bottom row y. In `mode` 1 (320 x 200, two
// bits a pixel: byte 8192·(y mod 2) + 80·(y \ 2) + x \ 4) the same pixels in colour 3, those
// right of x = 319 left out as everything beyond that screen; in mode 3 (720 x 348: byte
// 8192·(y mod 4) + 90·(y \ 4) + x \ 8) the same pixels; any other mode is mode 2's layout.
std::vector<VideoByte> GlyphVideoBytes(long x, long y, uint8_t character, int mode = 2);
// DrawVerticalChar: the glyph a quarter turn counter-clockwise at double width; glyph row k on
// the pixel columns x − 15 + 2k and x − 14 + 2k, its bit 7 on row y and bit 0 on row y − 7. In
// `mode` 1 or 3 through that mode's layout, as for GlyphVideoBytes.
std::vector<VideoByte> VerticalCharVideoBytes(long x, long y, uint8_t character, int mode = 2);

}  // namespace qv::frequencies
