// Editing of one typed line on the text screen, as a line read shows it.
//
// The text is echoed where the cursor stood when the read began and wraps at the last column as
// the screen's teletype output does: after the last column the cursor waits for the next
// character (on a graphics screen the text is drawn in the cells as well). Printable keys go in
// at the cursor (at most 255 characters); Backspace deletes the character before the cursor and
// Del the one under it; Left and Right move within the text, Home and End to its ends; Esc clears
// the line. Other keys do nothing.
//
// The cursor is only ever moved by writing a character again (forwards) or by a backspace of the
// screen (backwards), never to a computed row and column, so text that wrapped or scrolled the
// screen keeps its place.
#pragma once

#include <string>

#include "platform/keys.h"
#include "platform/display.h"

namespace qv::services {

class LineEditor {
public:
    static constexpr size_t kMaxLength = 255;

    explicit LineEditor(platform::Display& screen) : screen_(screen) {}

    // Applies one key (Enter is not the editor's business: the caller ends the line).
    void apply(platform::Key key);

    const std::string& text() const { return text_; }
    size_t cursor() const { return cursor_; }

private:
    void insert(char character);
    void erase(size_t at);
    // Writes the text from the cursor to its end, then `blanks` blanks, and goes back to `target`.
    void redrawTail(size_t blanks, size_t target);
    void moveBack(size_t cells);

    platform::Display& screen_;
    std::string text_;
    size_t cursor_ = 0;  // 0 .. text_.size()
};

}  // namespace qv::services
