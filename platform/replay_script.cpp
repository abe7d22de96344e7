/*
 * Turns a script into a list of commands, with text already converted to the keys that type it.
 * ParseScript splits each line into a command word and its text; KeysOfText decodes that text from
 * UTF-8 and maps it to code page 437 keys, and the key command tries the name table first. The
 * whole stream is parsed before anything is returned, so an error in the last line yields no
 * commands at all.
 */
#include "platform/replay_script.h"

#include <map>
#include <sstream>
#include <utility>

#include "platform/code_page_437.h"

namespace qv::platform {

namespace {

// A vector, because ScriptKeyNames must keep this order; NamedKeys copies it into a map for
// lookup. Names match with exact case.
const std::vector<std::pair<std::string, Key>>& KeyNameList() {
    static const std::vector<std::pair<std::string, Key>> names = {
        {"Enter", keys::Enter}, {"Esc", keys::Esc},   {"Backspace", keys::Backspace},
        {"Tab", keys::Tab},     {"F1", keys::F1},     {"F2", keys::F2},
        {"F3", keys::F3},       {"F4", keys::F4},     {"F5", keys::F5},
        {"F6", keys::F6},       {"F7", keys::F7},     {"F8", keys::F8},
        {"F9", keys::F9},       {"F10", keys::F10},   {"Up", keys::Up},
        {"Down", keys::Down},   {"Left", keys::Left}, {"Right", keys::Right},
        {"Home", keys::Home},   {"End", keys::End},   {"PgUp", keys::PgUp},
        {"PgDn", keys::PgDn},   {"Ins", keys::Ins},   {"Del", keys::Del},
    };
    return names;
}

const std::map<std::string, Key>& NamedKeys() {
    static const std::map<std::string, Key> names(KeyNameList().begin(), KeyNameList().end());
    return names;
}

// Decodes one UTF-8 sequence starting at `i`; a malformed or cut-short byte stands for itself.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow. For C3 A9 that is 1: the mask 0x1F
    // leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    // The last byte needed is at i + extra, so this also catches a sequence cut off by the end of
    // the text. A stray continuation byte has extra 0 and lands here too.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return b0;
    }
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so the byte that broke the sequence is decoded
            // afresh. Every path advances `i`, which lets the loop in KeysOfText end.
            ++i;
            return b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return c;
}

}  // namespace

const std::vector<std::string>& ScriptKeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& entry : KeyNameList()) list.push_back(entry.first);
        return list;
    }();
    return names;
}

std::vector<Key> KeysOfText(const std::string& utf8) {
    std::vector<Key> keys;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 128) {
            keys.push_back(CharacterKey(static_cast<uint8_t>(c)));
        } else if (auto code = CodePage437Of(c)) {
            keys.push_back(CharacterKey(*code));
        }
    }
    return keys;
}

std::vector<ScriptCommand> ParseScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines as well, so messages give the line number in the script itself.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        // Only a blank ends the word, not a tab. "line  A" gives the word "line" and the text "
        // A", since just one blank is dropped; a line starting with a blank has an empty word and
        // is refused as unknown.
        const auto blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        ScriptCommand command;
        command.lineNumber = number;
        command.source = line;
        // Stays UTF-8 as read for every command; the conversion goes into `keys` alone.
        command.text = text;
        using Kind = ScriptCommand::Kind;
        if (word == "line") {
            command.kind = Kind::Line;
            command.keys = KeysOfText(text);
            command.keys.push_back(keys::Enter);
        } else if (word == "type") {
            command.kind = Kind::Type;
            command.keys = KeysOfText(text);
        } else if (word == "typeahead") {
            command.kind = Kind::Typeahead;
            command.keys = KeysOfText(text);
        } else if (word == "key") {
            command.kind = Kind::Key;
            const auto named = NamedKeys().find(text);
            if (named != NamedKeys().end()) {
                command.keys = {named->second};
            } else {
                command.keys = KeysOfText(text);
                // Counts keys, not bytes, so one accented character passes although it takes two
                // bytes in UTF-8. Empty text, several characters, or a character dropped for want
                // of a code page 437 form all fail.
                if (command.keys.size() != 1) {
                    throw ScriptError("script line " + std::to_string(number) + ": unknown key '" + text + "'");
                }
            }
        } else if (word == "screen") {
            command.kind = Kind::Screen;
        } else if (word == "colours") {
            command.kind = Kind::Colours;
        } else if (word == "expect") {
            command.kind = Kind::Expect;
        } else if (word == "snapshot") {
            command.kind = Kind::Snapshot;
            if (text.empty()) throw ScriptError("script line " + std::to_string(number) + ": snapshot needs a file");
        } else if (word == "pixels") {
            command.kind = Kind::Pixels;
            std::istringstream numbers(text);
            PixelRectangle& r = command.rectangle;
            std::string rest;
            // Reading a further word must fail, so "1 2 3 4 5" is refused, and so is "1 2 3 4.5",
            // where ".5" is left over. Trailing blanks are accepted.
            if (!(numbers >> r.x0 >> r.y0 >> r.x1 >> r.y1) || (numbers >> rest)) {
                throw ScriptError("script line " + std::to_string(number) + ": pixels needs X0 Y0 X1 Y1");
            }
        } else {
            throw ScriptError("script line " + std::to_string(number) + ": unknown command '" + word + "'");
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace qv::platform
