/*
 * Keeps the text and graphics planes in step: the text plane takes each character first and
 * reports its cell, and on a graphics screen the glyph is then drawn there.
 */
#include "platform/display.h"

#include "platform/run_time_error.h"

namespace qv::platform {

void Display::setMode(int mode) {
    if (mode < 0 || mode > 3) throw RunTimeError(ErrorCode::IllegalFunctionCall);
    // Only mode 0 is left untouched when already shown; setting mode 2 twice clears it again.
    if (mode == 0 && graphics_.mode() == 0) return;
    graphics_.reset(mode);
    text_.resize(mode == 0 ? TextScreen::kColumns : GraphicsModeOf(mode).textColumns);
    text_.setClipped(mode != 0);
    ++modeChanges_;
}

void Display::put(uint8_t character) {
    const std::optional<CellPosition> cell = text_.put(character);
    if (graphicsShown() && cell) graphics_.drawCharacterCell(*cell, character);
}

void Display::write(std::string_view bytes) {
    for (char c : bytes) put(static_cast<uint8_t>(c));
}

void Display::newLine() { text_.newLine(); }

void Display::clear() {
    text_.clear();
    if (graphicsShown()) graphics_.reset(graphics_.mode());
}

}  // namespace qv::platform
