// Text at any pixel position of the graphics screen: DrawLabel's double-width letters, and the
// bar graph's normal-width and upright glyphs written into video memory.
#pragma once

#include <cstdint>
#include <string>

#include "shell/services/session.h"

namespace qv::frequencies {

// DrawLabel(column, row, text): the letters at double width, 15 pixels apart, the first 15 to the
// right of 8·column, their bottom row at 8·row; in the current colour.
void DrawLabel(shell::Session& session, double column, double row, const std::string& text);
// One double-width letter with its left edge at x and its bottom row at y.
void DrawWideGlyph(shell::Session& session, long x, long y, uint8_t character);
// DrawGlyph: the letter at normal width, OR-ed into video memory.
void DrawGlyph(shell::Session& session, long x, long y, uint8_t character);
// DrawVerticalChar: the letter turned a quarter counter-clockwise at double width.
void DrawVerticalChar(shell::Session& session, long x, long y, uint8_t character);

}  // namespace qv::frequencies
