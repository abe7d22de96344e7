// The controlling terminal while a program uses it: raw keyboard, alternate screen, hidden
// cursor, no wrap at the right edge; and the way back to how it was found.
//
// The terminal is given back on every way out: leave(), the destructor, exit() (atexit), the
// signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT: end the program that has the
// terminal meanwhile, if any, restore, then die of the signal as before) and the crash signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL: restore,
// then the default action). A window resize (SIGWINCH) sets a flag and wakes a waiting poll.
//
// Signal handlers can reach only process-wide data, and the terminal is a process-wide
// resource: one session may exist at a time, and what the handlers need lives in one place
// inside terminal_session.cpp.
#pragma once

#include <string_view>

namespace qv::platform {

struct TerminalSize {
    int rows = 0;
    int columns = 0;  // 0 x 0 when the terminal does not say
    bool operator==(const TerminalSize&) const = default;
};

class TerminalSession {
public:
    // Opens the controlling terminal and takes it over; throws std::runtime_error when there
    // is none or another session is active.
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Takes the terminal over again after leave() (another program had it).
    void enter();
    // Gives the terminal back as it was found; the handlers stay, ready for enter().
    void leave();
    // Bytes sent first on every way back, signals included (at most 64): what the terminal must
    // be told to forget, such as pictures it keeps.
    void setLeavePrefix(std::string_view bytes);

    void write(std::string_view bytes);
    TerminalSize size() const;

    // True once after each resize.
    bool takeResize();

    // Waits until keyboard bytes are there, a resize happens or `milliseconds` pass (-1: no
    // limit). Returns the bytes read, possibly none. Ends the program when the terminal is
    // gone (nothing can be shown or read any more).
    std::string read(int milliseconds);

    // Waits `milliseconds` without reading the keyboard; returns early on a resize.
    void sleep(int milliseconds);

    // Drops the keyboard bytes the terminal holds.
    void discardInput();

    // While another program runs in the foreground: Ctrl-C and Ctrl-\ are for it alone.
    void ignoreInterrupts(bool ignore);

    // The program that has the terminal while this one waits for it (0: none). When a signal
    // ends this program, that one is ended first, and the terminal restored after it.
    static void setForegroundChild(int pid);

    // Puts the signal actions that exec does not reset (ignored ones) back to their defaults;
    // for a child process before exec.
    static void defaultSignalsForChild();
};

}  // namespace qv::platform
