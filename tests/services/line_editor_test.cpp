#include "shell/services/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_text.h"

namespace qv::services {
namespace {

namespace keys = platform::keys;
using platform::Key;

// "abc" as keys; names in braces stand for the editing keys: {L} {R} {H} {E} {D} {B} {X} (Esc).
std::vector<Key> Keys(const std::string& typed) {
    std::vector<Key> result;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '{') {
            const char name = typed[i + 1];
            i += 2;
            switch (name) {
            case 'L': result.push_back(keys::Left); break;
            case 'R': result.push_back(keys::Right); break;
            case 'H': result.push_back(keys::Home); break;
            case 'E': result.push_back(keys::End); break;
            case 'D': result.push_back(keys::Del); break;
            case 'B': result.push_back(keys::Backspace); break;
            case 'X': result.push_back(keys::Esc); break;
            }
        } else {
            result.push_back(platform::CharacterKey(static_cast<uint8_t>(typed[i])));
        }
    }
    return result;
}

TEST(LineEditor, KeysEditTheTextAndItsEcho) {
    const struct {
        const char* typed;
        const char* text;
        int cursorColumn;  // the prompt "> " takes columns 1-2
    } cases[] = {
        {"abc", "abc", 6},
        {"abc{L}{L}X", "aXbc", 5},
        {"abc{H}X", "Xabc", 4},
        {"abc{H}{E}X", "abcX", 7},
        {"abc{H}{R}{D}", "ac", 4},           // Del at the cursor
        {"abc{L}{B}", "ac", 4},              // Backspace before the cursor
        {"abc{H}{B}{L}", "abc", 3},          // nothing before the start
        {"abc{D}{R}", "abc", 6},             // nothing after the end
        {"abc{L}{X}", "", 3},                // Esc clears the line and its echo
        {"abc{X}de", "de", 5},
        {"ab\x07\x1b" "c", "c", 4},          // a control character is ignored; Esc (27) clears
        {"a{H}\x7f", "a", 3},
    };
    for (const auto& c : cases) {
        platform::Display display;
        platform::TextScreen& screen = display.text();
        screen.write("> ");
        LineEditor editor(display);
        for (const Key& key : Keys(c.typed)) editor.apply(key);
        EXPECT_EQ(editor.text(), c.text) << c.typed;
        EXPECT_EQ(platform::ScreenRowText(screen, 1), *c.text ? std::string("> ") + c.text : ">") << c.typed;
        EXPECT_EQ(screen.cursorRow(), 1) << c.typed;
        EXPECT_EQ(screen.cursorColumn(), c.cursorColumn) << c.typed;
    }
}

// A line that wraps at column 80 of the last row scrolls the screen; editing at its start still
// finds its place.
TEST(LineEditor, ALineThatWrappedAndScrolledIsEditedInPlace) {
    platform::Display display;
    platform::TextScreen& screen = display.text();
    screen.locate(25, 71);
    screen.write("Name:");
    LineEditor editor(display);
    for (const Key& key : Keys("abcdefghijklmno{H}XY{E}{L}{B}")) editor.apply(key);
    EXPECT_EQ(editor.text(), "XYabcdefghijklmo");
    EXPECT_EQ(platform::ScreenRowText(screen, 24), std::string(70, ' ') + "Name:XYabc");
    EXPECT_EQ(platform::ScreenRowText(screen, 25), "defghijklmo");
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 11);  // on the "o"
}

TEST(LineEditor, AtMost255CharactersAreTaken) {
    platform::Display display;
    platform::TextScreen& screen = display.text();
    LineEditor editor(display);
    for (int i = 0; i < 300; ++i) editor.apply(platform::CharacterKey(static_cast<uint8_t>('a' + i % 26)));
    EXPECT_EQ(editor.text().size(), 255u);
    editor.apply(keys::Home);
    editor.apply(platform::CharacterKey('!'));
    EXPECT_EQ(editor.text().size(), 255u);
    EXPECT_EQ(editor.text().front(), 'a');
    editor.apply(keys::Del);
    editor.apply(platform::CharacterKey('!'));
    EXPECT_EQ(editor.text().substr(0, 2), "!b");
    // The echo ends where the text does: column 255 - 3 * 80 = 15 of row 4.
    EXPECT_EQ(platform::ScreenRowText(screen, 4).size(), 15u);
}

}  // namespace
}  // namespace qv::services
