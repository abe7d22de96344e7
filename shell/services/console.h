// The screen, keyboard and sound services every dialog uses: printing with and without a line
// break, colours and cursor, reading a line or an answer, waiting for keys, beeps, tones and tunes.
//
// A Console is a thin, stateless view of the host; one exists per running program.
#pragma once

#include <string>
#include <string_view>

#include "platform/host.h"

namespace qv::services {

class Console {
public:
    explicit Console(platform::Host& host) : host_(host) {}

    platform::Host& host() { return host_; }
    platform::TextScreen& screen() { return host_.screen(); }

    // Text output in the current colours. Text is code page 437.
    //
    // On the text screen a character written into column 80 moves the cursor at once to column 1
    // of the next row, scrolling the screen when that was row 25; a line break after it then
    // adds a row, so a text that fills its row and ends with a line break leaves an empty row
    // under it. The echo of typed input and the text layer of a graphics screen keep the screen's
    // own rule: the cursor waits after the last column until the next character.
    void print(std::string_view text);
    void printLine(std::string_view text = {});
    // Row 1-25, column 1-80; outside that range an illegal function call.
    void locate(int row, int column);
    // Moves to `column` on the current line (to the next line when the cursor is past it) by
    // printing blanks. A column beyond 80 is column (column - 1) mod 80 + 1 of the next line
    // (85: column 5); a column below 1 is column 1.
    void tab(int column);
    void setColours(int foreground, int background);
    void clear();
    void showCursor(bool visible);
    int row() const { return host_.screen().cursorRow(); }
    int column() const { return host_.screen().cursorColumn(); }

    // Line input, echoed and edited as line_editor.h says; Enter ends it (the cursor then moves
    // to the next line). At most 255 characters are taken.
    std::string readLine();
    // The same, with the blanks before and after the text dropped.
    std::string readAnswer();

    // Keyboard.
    std::optional<platform::Key> pollKey() { return host_.pollKey(); }
    // Polls until a key arrives.
    platform::Key waitForKey();
    // Polls until nothing comes.
    void discardWaitingKeys();

    // Sound.
    void beep() { host_.beep(); }
    // A tone of `hertz` for `ticks` clock ticks; 32767 Hz is a silence.
    void tone(int hertz, double ticks);
    // Plays a tune in the music language (see tunes.h).
    void play(std::string_view tune);

private:
    platform::Host& host_;
};

}  // namespace qv::services
