#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace qv::platform {
namespace {

// Into our mode: the alternate screen, no wrap at the right edge (writing the last cell of the
// screen must not scroll it), cursor hidden until the screen model shows it.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// And back: plain colours, cursor shown, wrap on, the normal screen.
constexpr char kLeaveSequence[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kInterruptSignals[] = {SIGINT, SIGQUIT};
constexpr int kHandledCount = 4 + 5 + 1;  // ending, crash, SIGWINCH

// What the signal handlers and the atexit function need; see the header for why this is
// process-wide. Only the active session writes it, outside of handlers, before handlers can
// see it.
struct SharedTerminal {
    // Bytes written before the way back (setLeavePrefix).
    char leavePrefix[64] = {};
    size_t leavePrefixLength = 0;
    volatile sig_atomic_t open = 0;
    volatile sig_atomic_t entered = 0;
    volatile sig_atomic_t resized = 0;
    bool atexitRegistered = false;
    int fd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    termios saved{};
    int signals[kHandledCount] = {};
    struct sigaction previous[kHandledCount] = {};
    struct sigaction installed[kHandledCount] = {};
    bool handled[kHandledCount] = {};
    // A program that has the terminal meanwhile (the help viewer): it is ended with us.
    volatile sig_atomic_t child = 0;
};

SharedTerminal gTerminal;

// Async-signal-safe: only write(2) and tcsetattr(3).
void RestoreTerminal() noexcept {
    if (gTerminal.entered == 0) return;
    gTerminal.entered = 0;
    const int savedErrno = errno;
    ssize_t ignored = 0;
    if (gTerminal.leavePrefixLength > 0) ignored = ::write(gTerminal.fd, gTerminal.leavePrefix, gTerminal.leavePrefixLength);
    ignored = ::write(gTerminal.fd, kLeaveSequence, sizeof kLeaveSequence - 1);
    (void)ignored;
    ::tcsetattr(gTerminal.fd, TCSANOW, &gTerminal.saved);
    errno = savedErrno;
}

void RestoreAtExit() { RestoreTerminal(); }

// Async-signal-safe: ends the program that has the terminal, SIGTERM first (it gives the
// terminal back itself), SIGKILL when it is still there after two seconds; then the terminal is
// set back as we found it, whatever the other program left on it.
void EndChild() noexcept {
    const pid_t child = static_cast<pid_t>(gTerminal.child);
    if (child <= 0) return;
    gTerminal.child = 0;
    const int savedErrno = errno;
    ::kill(child, SIGTERM);
    bool ended = false;
    for (int wait = 0; wait < 200 && !ended; ++wait) {
        int status = 0;
        const pid_t got = ::waitpid(child, &status, WNOHANG);
        ended = got == child || (got < 0 && errno != EINTR);
        if (!ended) {
            const timespec pause{0, 10 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ssize_t ignored = ::write(gTerminal.fd, kLeaveSequence, sizeof kLeaveSequence - 1);
    (void)ignored;
    ::tcsetattr(gTerminal.fd, TCSANOW, &gTerminal.saved);
    errno = savedErrno;
}

// Installed with SA_RESETHAND | SA_NODEFER: the action is the default again on entry, so the
// signal raised again ends (or dumps) the program as it would have without us.
void OnEndingOrCrash(int signal) {
    EndChild();
    RestoreTerminal();
    ::raise(signal);
}

void OnResize(int) {
    const int savedErrno = errno;
    gTerminal.resized = 1;
    const char wake = 'w';
    ssize_t ignored = ::write(gTerminal.wakeWrite, &wake, 1);
    (void)ignored;
    errno = savedErrno;
}

void InstallHandlers() {
    int slot = 0;
    auto install = [&slot](int signal, void (*handler)(int), int flags) {
        SharedTerminal& t = gTerminal;
        t.signals[slot] = signal;
        ::sigaction(signal, nullptr, &t.previous[slot]);
        // A signal the program was told to ignore (nohup) stays ignored.
        t.handled[slot] = t.previous[slot].sa_handler != SIG_IGN;
        if (t.handled[slot]) {
            struct sigaction action {};
            action.sa_handler = handler;
            sigemptyset(&action.sa_mask);
            action.sa_flags = flags;
            ::sigaction(signal, &action, nullptr);
            t.installed[slot] = action;
        }
        ++slot;
    };
    for (int signal : kEndingSignals) install(signal, OnEndingOrCrash, SA_RESETHAND | SA_NODEFER);
    for (int signal : kCrashSignals) install(signal, OnEndingOrCrash, SA_RESETHAND | SA_NODEFER);
    install(SIGWINCH, OnResize, SA_RESTART);
}

void RemoveHandlers() {
    for (int slot = 0; slot < kHandledCount; ++slot) {
        if (gTerminal.handled[slot]) ::sigaction(gTerminal.signals[slot], &gTerminal.previous[slot], nullptr);
        gTerminal.handled[slot] = false;
    }
}

void Drain(int fd) {
    char buffer[64];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

[[noreturn]] void TerminalGone() {
    RestoreTerminal();
    std::exit(1);
}

}  // namespace

TerminalSession::TerminalSession() {
    SharedTerminal& t = gTerminal;
    if (t.open != 0) throw std::runtime_error("the terminal is already in use");
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("no terminal to run in");
    termios saved{};
    int wake[2];
    if (::tcgetattr(fd, &saved) != 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(fd);
        throw std::runtime_error("the terminal cannot be set up");
    }
    t.fd = fd;
    t.saved = saved;
    t.wakeRead = wake[0];
    t.wakeWrite = wake[1];
    t.resized = 0;
    if (!t.atexitRegistered) {
        std::atexit(RestoreAtExit);
        t.atexitRegistered = true;
    }
    InstallHandlers();
    t.open = 1;
    enter();
}

TerminalSession::~TerminalSession() {
    leave();
    RemoveHandlers();
    SharedTerminal& t = gTerminal;
    ::close(t.fd);
    ::close(t.wakeRead);
    ::close(t.wakeWrite);
    t.fd = t.wakeRead = t.wakeWrite = -1;
    t.open = 0;
}

void TerminalSession::enter() {
    SharedTerminal& t = gTerminal;
    if (t.entered != 0) return;
    termios raw = t.saved;
    // Bytes as they come: no line editing, no echo, no translation of CR, no flow control.
    // Ctrl-C and Ctrl-\ still raise their signals (the program ends, the terminal is
    // restored); Ctrl-Z is an ordinary key, since a stopped program would leave the terminal raw.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    t.entered = 1;
    ::tcsetattr(t.fd, TCSANOW, &raw);
    write(kEnterSequence);
}

void TerminalSession::leave() { RestoreTerminal(); }

void TerminalSession::setLeavePrefix(std::string_view bytes) {
    SharedTerminal& t = gTerminal;
    t.leavePrefixLength = 0;  // a handler running meanwhile writes nothing half-copied
    const size_t length = std::min(bytes.size(), sizeof t.leavePrefix);
    std::copy_n(bytes.data(), length, t.leavePrefix);
    t.leavePrefixLength = length;
}

void TerminalSession::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(gTerminal.fd, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;  // the terminal is gone; reading will notice and end the program
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

TerminalSize TerminalSession::size() const {
    winsize size{};
    if (::ioctl(gTerminal.fd, TIOCGWINSZ, &size) != 0) return {};
    return TerminalSize{size.ws_row, size.ws_col};
}

bool TerminalSession::takeResize() {
    if (gTerminal.resized == 0) return false;
    gTerminal.resized = 0;
    return true;
}

std::string TerminalSession::read(int milliseconds) {
    pollfd fds[2] = {{gTerminal.fd, POLLIN, 0}, {gTerminal.wakeRead, POLLIN, 0}};
    const int ready = ::poll(fds, 2, milliseconds);
    if (ready <= 0) return {};
    if (fds[1].revents != 0) Drain(gTerminal.wakeRead);
    if ((fds[0].revents & POLLIN) != 0) {
        char buffer[256];
        const ssize_t n = ::read(gTerminal.fd, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, static_cast<size_t>(n));
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) TerminalGone();
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        TerminalGone();
    }
    return {};
}

void TerminalSession::sleep(int milliseconds) {
    pollfd wake{gTerminal.wakeRead, POLLIN, 0};
    if (::poll(&wake, 1, milliseconds) > 0) Drain(gTerminal.wakeRead);
}

void TerminalSession::discardInput() { ::tcflush(gTerminal.fd, TCIFLUSH); }

void TerminalSession::ignoreInterrupts(bool ignore) {
    SharedTerminal& t = gTerminal;
    for (int slot = 0; slot < kHandledCount; ++slot) {
        bool interrupt = false;
        for (int signal : kInterruptSignals) interrupt = interrupt || t.signals[slot] == signal;
        if (!interrupt || !t.handled[slot]) continue;
        struct sigaction ignored {};
        ignored.sa_handler = SIG_IGN;
        sigemptyset(&ignored.sa_mask);
        ::sigaction(t.signals[slot], ignore ? &ignored : &t.installed[slot], nullptr);
    }
}

void TerminalSession::setForegroundChild(int pid) { gTerminal.child = pid > 0 ? pid : 0; }

void TerminalSession::defaultSignalsForChild() {
    // Handlers are reset by exec anyway; what matters are the ones ignored meanwhile.
    for (int slot = 0; slot < kHandledCount; ++slot) {
        if (gTerminal.handled[slot]) ::sigaction(gTerminal.signals[slot], &gTerminal.previous[slot], nullptr);
    }
}

}  // namespace qv::platform
