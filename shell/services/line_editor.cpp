/*
 * Keeps the text, its cursor and the picture on the screen in step, one key at a time. Edits
 * change text_ first; redrawTail then writes the changed tail and brings both cursors to the same
 * place. The screen cursor must stand at cursor_ whenever apply begins.
 */
#include "shell/services/line_editor.h"

namespace qv::services {

namespace keys = platform::keys;

void LineEditor::apply(platform::Key key) {
    if (key == keys::Left) {
        if (cursor_ > 0) moveBack(1), --cursor_;
    } else if (key == keys::Right) {
        if (cursor_ < text_.size()) screen_.put(static_cast<uint8_t>(text_[cursor_++]));
    } else if (key == keys::Home) {
        moveBack(cursor_);
        cursor_ = 0;
    } else if (key == keys::End) {
        redrawTail(0, text_.size());
    } else if (key == keys::Del) {
        if (cursor_ < text_.size()) erase(cursor_);
    } else if (key == keys::Backspace) {
        if (cursor_ > 0) {
            // The screen steps back first because redrawTail starts writing wherever the screen
            // cursor stands.
            moveBack(1);
            erase(--cursor_);
        }
    } else if (key == keys::Esc) {
        const size_t length = text_.size();
        moveBack(cursor_);
        cursor_ = 0;
        text_.clear();
        redrawTail(length, 0);
    } else if (!key.extended && key.code >= 32 && key.code != 127) {
        insert(static_cast<char>(key.code));
    }
}

void LineEditor::insert(char character) {
    if (text_.size() >= kMaxLength) return;
    text_.insert(cursor_, 1, character);
    redrawTail(0, cursor_ + 1);
}

void LineEditor::erase(size_t at) {
    text_.erase(at, 1);
    // The blank wipes the old last character, which the shortened text no longer covers.
    redrawTail(1, cursor_);
}

void LineEditor::redrawTail(size_t blanks, size_t target) {
    for (size_t i = cursor_; i < text_.size(); ++i) screen_.put(static_cast<uint8_t>(text_[i]));
    for (size_t i = 0; i < blanks; ++i) screen_.put(' ');
    // target must not exceed text_.size() + blanks, or the unsigned difference wraps. Backspace
    // after the a of "abc" writes b, c and a blank, then goes back 2 + 1 - 0 = 3 cells.
    moveBack(text_.size() + blanks - target);
    cursor_ = target;
}

void LineEditor::moveBack(size_t cells) {
    for (size_t i = 0; i < cells; ++i) screen_.backspace();
}

}  // namespace qv::services
