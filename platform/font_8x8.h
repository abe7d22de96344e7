// The 8 x 8 character font of the emulated PC: one glyph for each of the 256 code page 437
// characters, drawn for this system. Text on the graphics screens, screen pictures and the
// glyph reads of the charts all take their pixels from here.
//
// Letters and digits sit in columns 0-6 and rows 0-6, with column 7 and row 7 left clear as the
// gap to the next cell (descenders use row 7). Box-drawing lines run through the whole cell so
// that they join across cells: single lines on column 3 and row 3, double lines on columns 2 and
// 4 and rows 2 and 4.
#pragma once

#include <cstdint>

namespace qv::platform {

inline constexpr int kGlyphSize = 8;

// Row `row` (0 at the top to 7) of the glyph of `code`, bit 7 the leftmost pixel. Rows outside
// 0-7 are blank.
uint8_t GlyphRow(uint8_t code, int row);

}  // namespace qv::platform
