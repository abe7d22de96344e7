// The display device of the emulated PC: its mode, the text plane sized by the mode and the
// graphics plane in the mode's own layout. The program draws into it; hosts are given it and
// only show it.
//
// Mode 0 is the 80 x 25 text screen; modes 1, 2 and 3 are the graphics screens of
// graphics_screen.h, whose text layer is the text plane: 40 x 25 cells in mode 1, 80 x 25 in
// modes 2 and 3. Text output goes through the display in every mode: on a graphics screen each
// character is also drawn as its glyph in its cell; there the text is clipped at the edges and
// never scrolls (text_screen.h).
//
// Each plane counts its changes; version() moves whenever either plane or the mode changes, so
// a host sees pixel changes as it sees text changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics_screen.h"
#include "platform/text_screen.h"

namespace qv::platform {

class Display {
public:
    Display() : graphics_(text_) {}
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int mode() const { return graphics_.mode(); }
    bool graphicsShown() const { return mode() != 0; }
    // Mode 0: the text screen, cleared, unless it is shown already. Modes 1-3: that graphics
    // screen, cleared, with its text layer empty and the cursor at row 1, column 1. Any other
    // mode is an illegal function call.
    void setMode(int mode);

    TextScreen& text() { return text_; }
    const TextScreen& text() const { return text_; }
    GraphicsScreen& graphics() { return graphics_; }
    const GraphicsScreen& graphics() const { return graphics_; }

    // Text output (teletype, as TextScreen does), in either mode.
    void put(uint8_t character);
    void write(std::string_view bytes);
    void newLine();
    void backspace() { text_.backspace(); }
    // The whole screen: cells, and on a graphics screen the pixels too.
    void clear();
    void locate(int row, int column) { text_.locate(row, column); }
    void setColours(int foreground, int background) { text_.setColours(foreground, background); }
    void showCursor(bool visible) { text_.showCursor(visible); }

    uint64_t textVersion() const { return text_.version(); }
    uint64_t graphicsVersion() const { return graphics_.version(); }
    uint64_t version() const { return text_.version() + graphics_.version() + modeChanges_; }

private:
    TextScreen text_;
    GraphicsScreen graphics_;
    uint64_t modeChanges_ = 0;
};

}  // namespace qv::platform
