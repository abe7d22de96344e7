// The script that drives the headless host: one command a line.
//
//   line TEXT       the characters of TEXT, then Enter ("line" alone: a bare Enter)
//   type TEXT       the characters of TEXT, no Enter
//   key NAME        one key: Enter, Esc, Backspace, Tab, F1 ... F10, Up, Down, Left, Right, Home,
//                   End, PgUp, PgDn, Ins, Del, or one character
//   typeahead TEXT  the characters of TEXT go into the keyboard buffer at once, at the next wait
//                   of any kind
//   screen          print the screen
//   colours         print the screen and then its colours
//   expect TEXT     stop the run (exit status 4) unless TEXT stands somewhere on the screen
//   snapshot FILE   save a PNG picture of the screen
//   pixels X0 Y0 X1 Y1  print the pixels of that rectangle of a graphics screen
//
// Blank lines and lines starting with "#" are skipped. TEXT is everything after the one blank
// that follows the command word, trailing blanks kept; it is UTF-8 and becomes code page 437.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/pixels_text.h"

namespace qv::platform {

struct ScriptCommand {
    enum class Kind { Line, Type, Key, Typeahead, Screen, Colours, Expect, Snapshot, Pixels };
    Kind kind = Kind::Screen;
    std::string text;        // code page 437 for line/type/typeahead; UTF-8 for expect/snapshot
    std::vector<Key> keys;   // what line, type, key and typeahead hand over
    PixelRectangle rectangle;  // of a pixels command
    int lineNumber = 0;
    std::string source;      // the script line as written, for messages
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the line of a command it does not know.
std::vector<ScriptCommand> ParseScript(std::istream& in);

// The names `key` takes, in the order of the list above.
const std::vector<std::string>& ScriptKeyNames();

// UTF-8 text as the keys that type it (characters with no code page 437 form are dropped).
std::vector<Key> KeysOfText(const std::string& utf8);

}  // namespace qv::platform
