#include "platform/display.h"

#include "platform/run_time_error.h"

namespace qv::platform {

void Display::setMode(int mode) {
    if (mode < 0 || mode > 3) throw RunTimeError(ErrorCode::IllegalFunctionCall);
    if (mode == 0 && graphics_.mode() == 0) return;
    graphics_.reset(mode);
    text_.resize(mode == 0 ? TextScreen::kColumns : GraphicsModeOf(mode).textColumns);
    text_.setClipped(mode != 0);
    ++modeChanges_;
}

void Display::put(uint8_t character) {
    const uint64_t scrolls = text_.scrollCount();
    const std::optional<CellPosition> cell = text_.put(character);
    if (!graphicsShown() || !cell) return;
    followScrolls(scrolls);
    graphics_.drawCharacterCell(*cell, character);
}

void Display::write(std::string_view bytes) {
    for (char c : bytes) put(static_cast<uint8_t>(c));
}

void Display::newLine() {
    const uint64_t scrolls = text_.scrollCount();
    text_.newLine();
    if (graphicsShown()) followScrolls(scrolls);
}

void Display::clear() {
    text_.clear();
    if (graphicsShown()) graphics_.reset(graphics_.mode());
}

void Display::followScrolls(uint64_t scrollsBefore) {
    for (uint64_t n = scrollsBefore; n < text_.scrollCount(); ++n) graphics_.scrollTextRow();
}

}  // namespace qv::platform
