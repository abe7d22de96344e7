// The 9 x 14 character cells of the 720 x 348 graphics mode: an 8 x 14 font of this system,
// drawn in cells 9 pixels wide.
//
// Each glyph is the 8 x 8 glyph of font_8x8.h set in 14 rows. Letters, digits and signs keep a
// blank top row, their body (8 x 8 rows 0-6) in rows 1-10 with rows 1, 3 and 5 doubled, the
// descender row in rows 11-12 and row 13 blank, so that a capture of rows 0-10 of a cell holds
// the whole of a number. Shades, blocks and box-drawing characters (176-223) are stretched
// evenly over the 14 rows so that their lines join across cells; the line-drawing characters
// 192-223 also repeat their rightmost pixel into the ninth column, the others leave it blank.
#pragma once

#include <cstdint>

namespace qv::platform {

inline constexpr int kTallGlyphWidth = 8;
inline constexpr int kTallGlyphHeight = 14;
inline constexpr int kTallCellWidth = 9;

// Row `row` (0 at the top to 13) of the 9 x 14 glyph of `code` as 9 bits, bit 8 the leftmost
// pixel. Rows outside 0-13 are blank.
uint16_t TallGlyphRow(uint8_t code, int row);

}  // namespace qv::platform
