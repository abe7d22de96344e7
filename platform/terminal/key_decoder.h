// Turns the bytes a terminal sends for the keyboard into the keys of the PC keyboard.
//
// The escape sequences of the common terminals are recognised from a fixed table (xterm and its
// kin, VT220 and rxvt, the Linux console, tmux and screen), so no terminfo entry is needed:
// function keys, arrows, Home/End, PgUp/PgDn, Ins/Del, with or without modifiers, become the
// extended keys of platform/keys.h. Sequences outside the table are dropped whole.
//
// The terminal's answers to queries arrive in the same byte stream and are never keys: control
// strings (APC, as the kitty graphics answers, DCS, OSC, PM, SOS, each up to its string
// terminator) and the CSI reports (device attributes with a private marker, window and cell
// sizes ending in 't') are kept whole, as they came, for takeReply.
//
// A lone Esc and the start of a sequence begin with the same byte; an Esc is taken as a key of
// its own when nothing follows it within kEscapeWait. The clock is passed in, so the decoder
// never reads the time itself and tests need not wait.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace qv::platform {

class KeyDecoder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kEscapeWait{50};

    // utf8Input: the terminal sends UTF-8; otherwise bytes from 128 up are taken as Latin-1.
    explicit KeyDecoder(bool utf8Input = true) : utf8Input_(utf8Input) {}

    // Bytes that arrived at `now`.
    void feed(std::string_view bytes, Clock::time_point now);

    // The next decoded key, if there is one by `now`; a pending lone Esc becomes a key once
    // kEscapeWait has passed since the last byte arrived.
    std::optional<Key> takeKey(Clock::time_point now);
    // The same key, left for takeKey.
    std::optional<Key> peekKey(Clock::time_point now);

    // The next answer of the terminal, whole (ESC to its last byte), if one has come.
    std::optional<std::string> takeReply();

    // When an unfinished sequence is pending: the moment at which it will be decided.
    std::optional<Clock::time_point> deadline() const;

    // Forgets everything received and not yet taken.
    void clear();

private:
    // Decodes what stands in pending_; an unfinished tail is kept, or settled when `timedOut`.
    void decode(bool timedOut);
    // Settles an unfinished tail whose wait ran out by `now`.
    void settle(Clock::time_point now);

    bool utf8Input_;
    std::string pending_;
    std::deque<Key> keys_;
    std::deque<std::string> replies_;
    Clock::time_point lastByte_{};
};

}  // namespace qv::platform
