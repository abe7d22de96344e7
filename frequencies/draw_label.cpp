#include "frequencies/draw_label.h"

#include "core/numbers.h"
#include "frequencies/chart_glyphs.h"

namespace qv::frequencies {

namespace {

long Wrapped(long value, long size) {
    const long remainder = value % size;
    return remainder < 0 ? remainder + size : remainder;
}

}  // namespace

void DrawWideGlyph(shell::Session& session, long x, long y, uint8_t character) {
    for (const LabelPoint& p : WideGlyphPoints(x, y, character)) session.graphics.setPoint(p.x, p.y);
    if (character <= 127) session.graphics.noteCharacter(Wrapped(x, 640), Wrapped(y, 200) - 7, 16, 8, character);
}

void DrawLabel(shell::Session& session, double column, double row, const std::string& text) {
    long x = core::RoundToInteger(8.0 * column);
    const long y = core::RoundToInteger(8.0 * row);
    for (char c : text) {
        x += 15;
        DrawWideGlyph(session, x, y, static_cast<uint8_t>(c));
    }
}

void DrawGlyph(shell::Session& session, long x, long y, uint8_t character) {
    for (const VideoByte& b : GlyphVideoBytes(x, y, character)) session.graphics.orVideoByte(b.address, b.bits);
    if (character <= 127) session.graphics.noteCharacter(Wrapped(x, 640), Wrapped(y, 200) - 7, 8, 8, character);
}

void DrawVerticalChar(shell::Session& session, long x, long y, uint8_t character) {
    for (const VideoByte& b : VerticalCharVideoBytes(x, y, character)) session.graphics.orVideoByte(b.address, b.bits);
    if (character <= 127) session.graphics.noteCharacter(Wrapped(x - 15, 640), Wrapped(y - 7, 200), 16, 8, character);
}

}  // namespace qv::frequencies
