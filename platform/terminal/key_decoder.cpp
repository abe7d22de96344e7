#include "platform/terminal/key_decoder.h"

#include "platform/code_page_437.h"

namespace qv::platform {
namespace {

constexpr char kEsc = '\x1b';

// The outcome of looking at the start of the pending bytes: either more bytes are needed, or
// `length` bytes are used up, giving `key` or nothing (a sequence that is dropped).
struct Step {
    bool complete = false;
    size_t length = 0;
    std::optional<Key> key;
    bool reply = false;  // the bytes are an answer of the terminal
};

constexpr Step NeedMore() { return Step{}; }
constexpr Step Done(size_t length, std::optional<Key> key) { return Step{true, length, key}; }
constexpr Step Reply(size_t length) { return Step{true, length, std::nullopt, true}; }

// The longest control string kept; a longer one is dropped as it comes.
constexpr size_t kMaxStringBytes = 4096;

struct NumberedKey {
    int number;
    Key key;
};

// CSI n ~ (xterm, VT220, tmux, screen, the Linux console); rxvt ends the same numbers with
// ^ (Ctrl), $ (Shift) or @ (Ctrl+Shift).
constexpr NumberedKey kNumberedKeys[] = {
    {1, keys::Home}, {2, keys::Ins}, {3, keys::Del}, {4, keys::End}, {5, keys::PgUp},
    {6, keys::PgDn}, {7, keys::Home}, {8, keys::End},
    {11, keys::F1}, {12, keys::F2}, {13, keys::F3}, {14, keys::F4}, {15, keys::F5},
    {17, keys::F6}, {18, keys::F7}, {19, keys::F8}, {20, keys::F9}, {21, keys::F10},
    {23, keys::F11}, {24, keys::F12},
};

struct LetteredKey {
    char final;
    Key key;
};

// CSI [params] letter: arrows, Home/End and (with modifiers) F1-F4 of xterm; Shift-Tab;
// rxvt's Shift-arrows in lower case.
constexpr LetteredKey kCsiLetterKeys[] = {
    {'A', keys::Up}, {'B', keys::Down}, {'C', keys::Right}, {'D', keys::Left},
    {'H', keys::Home}, {'F', keys::End},
    {'P', keys::F1}, {'Q', keys::F2}, {'R', keys::F3}, {'S', keys::F4},
    {'Z', keys::Tab},
    {'a', keys::Up}, {'b', keys::Down}, {'c', keys::Right}, {'d', keys::Left},
};

// ESC O [modifier] letter: F1-F4, arrows and Home/End in application mode, rxvt's
// Ctrl-arrows in lower case, and the keypad in application mode.
constexpr LetteredKey kSs3Keys[] = {
    {'P', keys::F1}, {'Q', keys::F2}, {'R', keys::F3}, {'S', keys::F4},
    {'A', keys::Up}, {'B', keys::Down}, {'C', keys::Right}, {'D', keys::Left},
    {'H', keys::Home}, {'F', keys::End},
    {'a', keys::Up}, {'b', keys::Down}, {'c', keys::Right}, {'d', keys::Left},
    {'M', keys::Enter}, {'X', CharacterKey('=')}, {'j', CharacterKey('*')},
    {'k', CharacterKey('+')}, {'l', CharacterKey(',')}, {'m', CharacterKey('-')},
    {'n', CharacterKey('.')}, {'o', CharacterKey('/')},
    {'p', CharacterKey('0')}, {'q', CharacterKey('1')}, {'r', CharacterKey('2')},
    {'s', CharacterKey('3')}, {'t', CharacterKey('4')}, {'u', CharacterKey('5')},
    {'v', CharacterKey('6')}, {'w', CharacterKey('7')}, {'x', CharacterKey('8')},
    {'y', CharacterKey('9')},
};

// ESC [ [ letter: F1-F5 of the Linux console.
constexpr LetteredKey kLinuxConsoleKeys[] = {
    {'A', keys::F1}, {'B', keys::F2}, {'C', keys::F3}, {'D', keys::F4}, {'E', keys::F5},
};

// Longest parameter part waited for; beyond it the bytes are noise, dropped without waiting
// for an end. Real keys use a few bytes.
constexpr size_t kMaxParameterBytes = 256;

template <size_t N>
std::optional<Key> Lookup(const LetteredKey (&table)[N], char final) {
    for (const LetteredKey& entry : table) {
        if (entry.final == final) return entry.key;
    }
    return std::nullopt;
}

bool IsPrintable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// The key of a complete CSI sequence: parameters `params`, final byte `final`.
std::optional<Key> CsiKey(std::string_view params, char final) {
    // Private markers start answers of the terminal (mouse, reports), never keys.
    if (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?')) {
        return std::nullopt;
    }
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        // The key number is the first parameter; a modifier may follow after ';'.
        int number = 0;
        size_t i = 0;
        for (; i < params.size() && params[i] >= '0' && params[i] <= '9' && number < 1000; ++i) {
            number = number * 10 + (params[i] - '0');
        }
        if (i == 0 || (i < params.size() && params[i] != ';')) return std::nullopt;
        for (const NumberedKey& entry : kNumberedKeys) {
            if (entry.number == number) return entry.key;
        }
        return std::nullopt;
    }
    return Lookup(kCsiLetterKeys, final);
}

// Whether a complete CSI sequence is a report of the terminal rather than a key: device
// attributes (a private marker, final 'c') and window or cell sizes (final 't').
bool IsCsiReply(std::string_view params, char final) {
    const bool privateMarker = !params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '=');
    return (privateMarker && final == 'c') || final == 't';
}

// s starts with ESC and a control string introducer (P, ], X, ^ or _): everything up to the
// string terminator ESC \ (or BEL, which ends OSC strings of many terminals).
Step ParseControlString(std::string_view s) {
    for (size_t i = 2; i < s.size(); ++i) {
        if (s[i] == '\a') return Reply(i + 1);
        if (s[i] == kEsc) {
            if (i + 1 == s.size()) return NeedMore();
            if (s[i + 1] == '\\') return Reply(i + 2);
            return Done(i, std::nullopt);  // broken off by another sequence: drop the start
        }
        if (i >= kMaxStringBytes) return Done(i, std::nullopt);
    }
    return NeedMore();
}

// s starts with ESC [.
Step ParseCsi(std::string_view s) {
    if (s.size() < 3) return NeedMore();
    if (s[2] == '[') {
        if (s.size() < 4) return NeedMore();
        if (!IsPrintable(static_cast<unsigned char>(s[3]))) return Done(3, std::nullopt);
        return Done(4, Lookup(kLinuxConsoleKeys, s[3]));
    }
    for (size_t i = 2; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // rxvt ends a modified key with '$', which is otherwise an intermediate byte.
        if ((c >= 0x40 && c <= 0x7E) || c == '$') {
            if (IsCsiReply(s.substr(2, i - 2), static_cast<char>(c))) return Reply(i + 1);
            return Done(i + 1, CsiKey(s.substr(2, i - 2), static_cast<char>(c)));
        }
        if (c < 0x20 || c > 0x7E || i - 2 >= kMaxParameterBytes) {
            // Broken off: drop what came so far and decode this byte afresh.
            return Done(i, std::nullopt);
        }
    }
    return NeedMore();
}

// s starts with ESC O.
Step ParseSs3(std::string_view s) {
    size_t i = 2;
    // Old xterms put a modifier digit between the O and the letter.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
        if (i - 2 >= kMaxParameterBytes) return Done(i, std::nullopt);
        ++i;
    }
    if (i == s.size()) return NeedMore();
    if (!IsPrintable(static_cast<unsigned char>(s[i]))) return Done(i, std::nullopt);
    return Done(i + 1, Lookup(kSs3Keys, s[i]));
}

// s starts with ESC.
Step ParseEscape(std::string_view s) {
    if (s.size() < 2) return NeedMore();
    if (s[1] == '[') return ParseCsi(s);
    if (s[1] == 'O') return ParseSs3(s);
    if (s[1] == 'P' || s[1] == ']' || s[1] == 'X' || s[1] == '^' || s[1] == '_') return ParseControlString(s);
    // Anything else does not continue a sequence: the Esc is a key of its own and the next
    // byte is decoded on its own.
    return Done(1, keys::Esc);
}

// s starts with a byte from 128 up, in UTF-8: one character, if code page 437 has it.
Step ParseUtf8(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return Done(1, std::nullopt);  // a stray continuation byte or an invalid lead byte
    }
    for (size_t i = 1; i < length; ++i) {
        if (i == s.size()) return NeedMore();
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return Done(i, std::nullopt);  // broken off: drop the start
        codePoint = (codePoint << 6) | (c & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return Done(length, std::nullopt);
    }
    const std::optional<uint8_t> character = CodePage437Of(codePoint);
    if (!character) return Done(length, std::nullopt);
    return Done(length, CharacterKey(*character));
}

Step ParseOne(std::string_view s, bool utf8Input) {
    const auto c = static_cast<unsigned char>(s[0]);
    switch (c) {
    case 0x1B: return ParseEscape(s);
    case '\r':
    case '\n': return Done(1, keys::Enter);
    case 0x7F:
    case 0x08: return Done(1, keys::Backspace);
    case 0x07: return Done(1, keys::F1);  // Ctrl-G: for terminals that keep F1 for their own help
    case 0x00: return Done(1, std::nullopt);
    default: break;
    }
    if (c < 0x80) return Done(1, CharacterKey(c));
    if (utf8Input) return ParseUtf8(s);
    const std::optional<uint8_t> character = CodePage437Of(c);  // Latin-1: the byte is the code point
    return Done(1, character ? std::optional<Key>(CharacterKey(*character)) : std::nullopt);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Clock::time_point now) {
    if (bytes.empty()) return;
    settle(now);
    pending_.append(bytes);
    lastByte_ = now;
    decode(false);
}

std::optional<Key> KeyDecoder::takeKey(Clock::time_point now) {
    settle(now);
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<Key> KeyDecoder::peekKey(Clock::time_point now) {
    settle(now);
    if (keys_.empty()) return std::nullopt;
    return keys_.front();
}

std::optional<std::string> KeyDecoder::takeReply() {
    if (replies_.empty()) return std::nullopt;
    std::string reply = std::move(replies_.front());
    replies_.pop_front();
    return reply;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return lastByte_ + kEscapeWait;
}

void KeyDecoder::clear() {
    pending_.clear();
    keys_.clear();
    replies_.clear();
}

void KeyDecoder::settle(Clock::time_point now) {
    if (!pending_.empty() && now - lastByte_ >= kEscapeWait) decode(true);
}

void KeyDecoder::decode(bool timedOut) {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const Step step = ParseOne(rest, utf8Input_);
        if (!step.complete) {
            if (!timedOut) break;
            // Nothing more came: a lone ESC is the Esc key, any other unfinished sequence is
            // dropped whole.
            if (rest.size() == 1 && rest[0] == kEsc) keys_.push_back(keys::Esc);
            rest = {};
            break;
        }
        if (step.key) keys_.push_back(*step.key);
        if (step.reply) replies_.emplace_back(rest.substr(0, step.length));
        rest.remove_prefix(step.length);
    }
    pending_.erase(0, pending_.size() - rest.size());
}

}  // namespace qv::platform
