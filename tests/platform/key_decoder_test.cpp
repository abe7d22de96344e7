/*
 * Checks how bytes from a terminal become keys. The table tests go through CheckCases, which feeds
 * each string to a fresh UTF-8 decoder in one piece, drains it and compares the keys as text. The
 * later tests drive one decoder step by step, since what a byte means there depends on when it
 * arrives. Times are handed to feed and takeKey as arguments, so nothing sleeps and the limits can
 * be tested to the millisecond.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qv::platform {
namespace {

using namespace std::chrono_literals;
using Clock = KeyDecoder::Clock;

// The clock's epoch. The tests only add offsets to it, so their results do not depend on the real
// time.
const Clock::time_point kStart{};

// An extended key with code 59 gives "x59 ". The blank after each code keeps 1 and 2 apart from
// 12, and an empty list gives "", which stands for input dropped whole.
std::string Describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys) {
        text += (key.extended ? "x" : "c") + std::to_string(key.code) + " ";
    }
    return text;
}

// Every key decoded from `bytes` arriving at once, with the Esc wait run out at the end.
std::vector<Key> DecodeAll(const std::string& bytes, bool utf8 = true) {
    KeyDecoder decoder(utf8);
    decoder.feed(bytes, kStart);
    // One second is far past the Esc wait, so a trailing Esc comes out as a key and an unfinished
    // sequence is given up before the loop meets its first empty answer.
    std::vector<Key> keys;
    while (auto key = decoder.takeKey(kStart + 1s)) keys.push_back(*key);
    return keys;
}

struct Case {
    const char* name;
    // A std::string, not a char pointer, so that a case can hold a NUL: the one built with length
    // 3 keeps the byte after it.
    std::string bytes;
    std::vector<Key> keys;
};

// EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
void CheckCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(DecodeAll(c.bytes)), Describe(c.keys)) << c.name;
    }
}

TEST(KeyDecoder, FunctionKeysOfEveryTerminalFamily) {
    using namespace keys;
    // The tilde numbers have gaps (F5 is 15 but F6 is 17, F10 is 21 but F11 is 23), so one fixed
    // offset cannot turn them into keys. In the Linux console form the second '[' would end an
    // ordinary CSI sequence; here one more letter belongs to it.
    CheckCases({
        {"F1-F4 SS3 (xterm, tmux)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F1, F2, F3, F4}},
        {"F1-F5 VT220/rxvt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {F1, F2, F3, F4, F5}},
        {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F6, F7, F8, F9, F10}},
        // F12 saves a picture of the screen in the terminal host; the decoder delivers both.
        {"F11, F12", "\x1b[23~\x1b[24~", {F11, F12}},
        {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F1, F2, F3, F4, F5}},
        {"Ctrl-G stands for F1", "\x07", {F1}},
        {"modified F1 (xterm)", "\x1b[1;5P\x1b[1;2Q", {F1, F2}},
        {"modified F5, F10", "\x1b[15;5~\x1b[21;2~", {F5, F10}},
        {"rxvt modified F keys", "\x1b[11^\x1b[12$\x1b[13@", {F1, F2, F3}},
        {"old xterm modifier in SS3", "\x1bO5P", {F1}},
    });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
    using namespace keys;
    // The number after the semicolon is the modifier and is ignored: 1;5A is Up, just as A alone
    // is.
    CheckCases({
        {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {Up, Down, Right, Left}},
        {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {Up, Down, Right, Left}},
        {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {Home, Home, Home, Home}},
        {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {End, End, End, End}},
        {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {PgUp, PgDn, Ins, Del}},
        {"modifiers give the plain key", "\x1b[1;5A\x1b[1;2B\x1b[1;3C\x1b[1;6D\x1b[1;5H\x1b[3;5~", {Up, Down, Right, Left, Home, Del}},
        {"rxvt shift and ctrl arrows", "\x1b[a\x1bOd", {Up, Left}},
        {"Shift-Tab", "\x1b[Z", {Tab}},
        {"keypad in application mode", "\x1bOM\x1bOq\x1bOk", {Enter, CharacterKey('1'), CharacterKey('+')}},
    });
}

TEST(KeyDecoder, PlainBytes) {
    using namespace keys;
    // Esc followed by anything but a sequence is a key of its own, so Esc x gives two keys, not an
    // Alt combination. In Esc Esc [ A the second Esc opens the sequence.
    CheckCases({
        {"CR and LF are Enter", "\r\n", {Enter, Enter}},
        {"DEL and Ctrl-H are Backspace", "\x7f\x08", {Backspace, Backspace}},
        {"Tab", "\t", {Tab}},
        {"letters and digits", "aZ9 ", {CharacterKey('a'), CharacterKey('Z'), CharacterKey('9'), CharacterKey(' ')}},
        {"other control characters pass", "\x01\x1a", {CharacterKey(1), CharacterKey(26)}},
        {"NUL is dropped", std::string("x\0y", 3), {CharacterKey('x'), CharacterKey('y')}},
        {"lone Esc at the end", "\x1b", {Esc}},
        {"Esc Esc", "\x1b\x1b", {Esc, Esc}},
        {"Esc then a letter", "\x1bx", {Esc, CharacterKey('x')}},
        {"Esc before a sequence", "\x1b\x1b[A", {Esc, Up}},
    });
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
    // C3 A9 is U+00E9, character 130 in code page 437. C0 AF would decode to '/', but an overlong
    // form must give nothing. Literals are split before letters such as b, which would otherwise
    // be read as part of the hex escape.
    CheckCases({
        {"e acute", "\xc3\xa9", {CharacterKey(130)}},
        {"u umlaut, pound, beta", "\xc3\xbc\xc2\xa3\xc3\x9f", {CharacterKey(129), CharacterKey(156), CharacterKey(225)}},
        {"box drawing (3 bytes)", "\xe2\x94\x82", {CharacterKey(179)}},
        {"no code page 437 form: dropped", "a\xe2\x82\xac" "b", {CharacterKey('a'), CharacterKey('b')}},
        {"4-byte emoji dropped", "\xf0\x9f\x98\x80" "c", {CharacterKey('c')}},
        {"stray continuation byte dropped", "\x80x", {CharacterKey('x')}},
        {"broken sequence dropped, next byte kept", "\xc3x", {CharacterKey('x')}},
        {"overlong form dropped", "\xc0\xafy", {CharacterKey('y')}},
        {"surrogate dropped", "\xed\xa0\x80z", {CharacterKey('z')}},
        {"truncated at the end: dropped", "q\xe2\x94", {CharacterKey('q')}},
    });
}

TEST(KeyDecoder, Latin1InputWhenTheTerminalIsNotUtf8) {
    // Without UTF-8 each byte is itself the code point: E9 alone is U+00E9 and gives the same key
    // as C3 A9 does above.
    EXPECT_EQ(Describe(DecodeAll("\xe9\xfc" "a", false)), Describe({CharacterKey(130), CharacterKey(129), CharacterKey('a')}));
    EXPECT_EQ(Describe(DecodeAll("\xa4", false)), "");  // currency sign: no code page 437 form
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
    using namespace keys;
    // The letter after each sequence shows where dropping stops: too early and parameter bytes
    // turn up as typed characters, too late and the letter is lost. Forty digits are also more
    // than an integer can hold.
    CheckCases({
        {"unknown tilde number", "\x1b[99~\x1b[;5~b", {CharacterKey('b')}},
        {"mouse report", "\x1b[<0;12;5M" "c", {CharacterKey('c')}},
        {"device attributes answer", "\x1b[?1;2c" "d", {CharacterKey('d')}},
        {"unknown CSI letter", "\x1b[2Je", {CharacterKey('e')}},
        {"unknown SS3 letter", "\x1bOzf", {CharacterKey('f')}},
        {"unknown Linux console key", "\x1b[[Zg", {CharacterKey('g')}},
        {"broken off by a control byte", "\x1b[12\r", {Enter}},
        {"broken off by Esc", "\x1b[1;\x1b[B", {Down}},
        {"endless parameters", "\x1b[" + std::string(40, '1') + "~h", {CharacterKey('h')}},
        {"unfinished at the end", "i\x1b[1;5", {CharacterKey('i')}},
        {"unfinished SS3 at the end", "\x1bO", {}},
    });
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeout) {
    KeyDecoder decoder;
    decoder.feed("\x1b", kStart);
    EXPECT_FALSE(decoder.takeKey(kStart + 10ms));
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(decoder.deadline());
    EXPECT_EQ(*decoder.deadline(), kStart + KeyDecoder::kEscapeWait);
    EXPECT_FALSE(decoder.takeKey(kStart + 49ms));
    // The limit is inclusive: nothing at 49 ms, the key at exactly 50 ms, so a caller that wakes
    // at deadline() gets it at once.
    EXPECT_EQ(decoder.takeKey(kStart + 50ms), keys::Esc);
    EXPECT_FALSE(decoder.deadline());
    EXPECT_FALSE(decoder.takeKey(kStart + 1s));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheWait) {
    KeyDecoder decoder;
    decoder.feed("\x1b", kStart);
    decoder.feed("[1", kStart + 20ms);
    // That is 60 ms after the Esc but only 40 ms after "[1".
    EXPECT_FALSE(decoder.takeKey(kStart + 60ms));  // the wait counts from the last byte
    decoder.feed("5~", kStart + 65ms);
    EXPECT_EQ(decoder.takeKey(kStart + 65ms), keys::F5);

    // A character split between two reads is joined in the same way.
    decoder.feed("\xc3", kStart + 100ms);
    decoder.feed("\xa9", kStart + 110ms);
    EXPECT_EQ(decoder.takeKey(kStart + 110ms), CharacterKey(130));
}

TEST(KeyDecoder, BytesAfterTheWaitDoNotJoinTheEsc) {
    KeyDecoder decoder;
    decoder.feed("\x1b", kStart);
    // feed itself has to compare the times: 80 ms is past the wait, so the Esc is settled before
    // '[' is looked at. Otherwise this would be Up.
    decoder.feed("[A", kStart + 80ms);  // nobody asked in between: the Esc was still lone
    std::vector<Key> keys;
    while (auto key = decoder.takeKey(kStart + 80ms)) keys.push_back(*key);
    EXPECT_EQ(Describe(keys), Describe({keys::Esc, CharacterKey('['), CharacterKey('A')}));
}

TEST(KeyDecoder, UnfinishedSequenceDroppedAtTimeoutThenTypingGoesOn) {
    KeyDecoder decoder;
    decoder.feed("\x1b[1;", kStart);
    // The sequence vanishes without an Esc key in its place.
    EXPECT_FALSE(decoder.takeKey(kStart + 100ms));
    decoder.feed("x", kStart + 200ms);
    EXPECT_EQ(decoder.takeKey(kStart + 200ms), CharacterKey('x'));
}

TEST(KeyDecoder, ClearForgetsPendingBytesAndKeys) {
    KeyDecoder decoder;
    decoder.feed("ab\x1b[", kStart);
    decoder.clear();
    EXPECT_FALSE(decoder.deadline());
    // Had the open "Esc [" survived clear, this letter would complete it to Up.
    decoder.feed("A", kStart + 1ms);
    EXPECT_EQ(decoder.takeKey(kStart + 1ms), CharacterKey('A'));
    EXPECT_FALSE(decoder.takeKey(kStart + 1s));
}

}  // namespace
}  // namespace qv::platform
