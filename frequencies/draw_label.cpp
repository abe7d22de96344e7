/*
 * Draws letters at pixel positions: helper functions turn a glyph into points or video bytes, and
 * the loops here hand these to the session's graphics. DrawLabel has no drawing of its own and
 * goes through DrawWideGlyph letter by letter. After the pixels, a character code up to 127 is
 * also reported to noteCharacter with the corner and size of its cell.
 */
#include "frequencies/draw_label.h"

#include "frequencies/chart_glyphs.h"

namespace qv::frequencies {

void DrawWideGlyph(shell::Session& session, long x, long y, uint8_t character) {
    for (const LabelPoint& p : WideGlyphPoints(x, y, character)) session.graphics.setPoint(static_cast<double>(p.x), static_cast<double>(p.y));
    // y is the bottom row, so 7 comes off for the top of the 8-row cell: a wrapped y of 100 gives
    // 93.
    if (character <= 127) session.graphics.noteCharacter(static_cast<double>(WrapCoordinate(x, 640)), static_cast<double>(WrapCoordinate(y, 200) - 7), 16, 8, character);
}

void DrawLabel(shell::Session& session, double column, double row, const std::string& text) {
    for (const LabelLetter& letter : DrawLabelLetters(column, row, text)) {
        DrawWideGlyph(session, letter.x, letter.y, letter.character);
    }
}

void DrawGlyph(shell::Session& session, long x, long y, uint8_t character) {
    // The bytes depend on the screen mode; OR-ing them leaves pixels already lit in the same byte
    // standing.
    for (const VideoByte& b : GlyphVideoBytes(x, y, character, session.graphics.mode())) session.graphics.orVideoByte(b.address, b.bits);
    if (character <= 127) session.graphics.noteCharacter(static_cast<double>(WrapCoordinate(x, 640)), static_cast<double>(WrapCoordinate(y, 200) - 7), 8, 8, character);
}

void DrawVerticalChar(shell::Session& session, long x, long y, uint8_t character) {
    for (const VideoByte& b : VerticalCharVideoBytes(x, y, character, session.graphics.mode())) session.graphics.orVideoByte(b.address, b.bits);
    // Here 15 and 7 come off before the wrap: x 100 and y 50 are wrapped as 85 and 43.
    if (character <= 127) session.graphics.noteCharacter(static_cast<double>(WrapCoordinate(x - 15, 640)), static_cast<double>(WrapCoordinate(y - 7, 200)), 16, 8, character);
}

}  // namespace qv::frequencies
