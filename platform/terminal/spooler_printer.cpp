#include "platform/terminal/spooler_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace qv::platform {
namespace {

constexpr const char* kSpooler = "lp";
// How often a wait looks at the spooler before the wait is told, and after.
constexpr int kQuietPollMilliseconds = 20;
constexpr int kToldPollMilliseconds = 50;
// How long an abandoned spooler is given to end of SIGTERM before SIGKILL.
constexpr int kTermGraceMilliseconds = 1000;

// The spooler's executable on PATH, as execvp would find it; nothing when there is none.
std::optional<std::string> SpoolerOnPath() {
    const char* path = std::getenv("PATH");
    const std::string directories = path != nullptr ? path : "/bin:/usr/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = directories.find(':', start);
        std::string directory = directories.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (directory.empty()) directory = ".";
        const std::string candidate = directory + "/" + kSpooler;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

void SleepMilliseconds(int milliseconds) {
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000L * 1000L};
    ::nanosleep(&pause, nullptr);
}

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// Writes to the pipe with SIGPIPE held back: a spooler that has gone gives EPIPE, and the
// signal the write raised is taken out of the queue so it never reaches the program.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
    sigset_t pipeOnly;
    sigset_t previous;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    ssize_t n;
    do {
        n = ::write(fd, data, size);
    } while (n < 0 && errno == EINTR);
    const int error = errno;
    // A write cut short by the reader going away raises SIGPIPE too, not only one that fails.
    sigset_t pendingAfter;
    sigpending(&pendingAfter);
    if (sigismember(&pendingAfter, SIGPIPE) && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return n;
}

// The first line with something on it, without its line end and trailing blanks.
std::string FirstLine(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) return line;
        start = end + 1;
    }
    return {};
}

class SpoolerJob : public PrinterJob {
public:
    SpoolerJob(int lineWidth, SpoolerWait* wait) : wait_(wait) {
        const std::optional<std::string> spooler = SpoolerOnPath();
        if (!spooler) {
            failure_ = RunTimeError(ErrorCode::DeviceUnavailable, 0, std::string(kSpooler) + ": command not found");
            return;
        }
        // The spooler's messages go to an anonymous file that is read after it ends, so a
        // talkative spooler can never block on a full pipe.
        messages_ = ::memfd_create("lp-messages", MFD_CLOEXEC);
        int toSpooler[2];
        if (messages_ < 0 || ::pipe2(toSpooler, O_CLOEXEC) != 0) {
            failure_ = RunTimeError(ErrorCode::DeviceUnavailable, 0, std::string(kSpooler) + ": " + std::strerror(errno));
            return;
        }
        std::vector<std::string> arguments = {kSpooler};
        if (lineWidth > 80) arguments.insert(arguments.end(), {"-o", "cpi=17"});
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string notFound = std::string(kSpooler) + ": command not found\n";

        pid_ = ::fork();
        if (pid_ == 0) {
            // The child: the pipe as standard input, its report ("request id is ...") out of
            // the way of the screen, its messages into the file.
            const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            ::dup2(toSpooler[0], STDIN_FILENO);
            if (nothing >= 0) ::dup2(nothing, STDOUT_FILENO);
            ::dup2(messages_, STDERR_FILENO);
            ::signal(SIGPIPE, SIG_DFL);
            // A group of its own, so that abandoning the job ends whatever the spooler started.
            ::setpgid(0, 0);
            ::execv(spooler->c_str(), argv.data());
            if (errno == ENOENT) {
                WriteAll(STDERR_FILENO, notFound);
            } else {
                WriteAll(STDERR_FILENO, std::string(kSpooler) + ": " + std::strerror(errno) + "\n");
            }
            ::_exit(127);
        }
        ::close(toSpooler[0]);
        if (pid_ > 0) ::setpgid(pid_, pid_);  // as the child does, whichever comes first
        if (pid_ < 0) {
            ::close(toSpooler[1]);
            failure_ = RunTimeError(ErrorCode::DeviceUnavailable, 0, std::string(kSpooler) + ": " + std::strerror(errno));
            return;
        }
        input_ = toSpooler[1];
        // Writes never block: a full pipe is waited for where Esc can be seen.
        ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
    }

    // A job that could not even be started.
    const std::optional<RunTimeError>& startFailure() const { return failure_; }

    // A job still open is handed over as it stands: the spooler gets the end of its input and
    // is not waited for.
    ~SpoolerJob() override {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, WNOHANG);
        }
        if (messages_ >= 0) ::close(messages_);
    }

    void write(std::string_view bytes) override {
        if (failure_) {
            reported_ = true;
            throw *failure_;
        }
        while (!bytes.empty()) {
            const ssize_t n = WriteWithoutSigpipe(input_, bytes.data(), bytes.size());
            if (n < 0 && errno == EAGAIN) {
                // The spooler does not read yet: wait until the pipe has room.
                const int fd = input_;
                const bool waited = await([fd] {
                    pollfd room{fd, POLLOUT, 0};
                    return ::poll(&room, 1, 0) > 0;
                });
                if (!waited) {
                    failure_ = abandon();
                    reported_ = true;
                    throw *failure_;
                }
                continue;
            }
            if (n < 0) {
                // The spooler has gone (EPIPE) or the pipe broke: its own words say why.
                const int error = errno;
                const std::optional<int> status = finish();
                failure_ = status ? refusal(*status, error) : abandon();
                reported_ = true;
                throw *failure_;
            }
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }

    void close() override {
        if (failure_) {
            // A refusal is reported once; after that the job is simply over.
            if (reported_) return;
            reported_ = true;
            throw *failure_;
        }
        if (closed_) return;
        closed_ = true;
        const std::optional<int> finished = finish();
        if (!finished) {
            failure_ = abandon();
            reported_ = true;
            throw *failure_;
        }
        const int status = *finished;
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            failure_ = refusal(status, 0);
            reported_ = true;
            throw *failure_;
        }
    }

private:
    // Waits until `done` holds, looking every few milliseconds. Once the wait has lasted a
    // second it is told, and from then on Esc ends it: false.
    bool await(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        bool told = false;
        bool finished = true;
        while (!done()) {
            if (wait_ != nullptr && !told &&
                std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kSpoolerWaitToldAfterMilliseconds)) {
                wait_->longWait();
                told = true;
            }
            if (!told) {
                SleepMilliseconds(kQuietPollMilliseconds);
            } else if (wait_->abandonRequested(kToldPollMilliseconds)) {
                finished = false;
                break;
            }
        }
        if (told) wait_->waitOver();
        return finished;
    }

    // Ends the spooler and all it started: SIGTERM to its group, SIGKILL when it is still there
    // after a grace time. The error the job ends with.
    RunTimeError abandon() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int waited = 0; waited < kTermGraceMilliseconds && !ended; waited += kQuietPollMilliseconds) {
                ended = ::waitpid(pid_, &status, WNOHANG) != 0;
                if (!ended) SleepMilliseconds(kQuietPollMilliseconds);
            }
            if (!ended) {
                ::kill(-pid_, SIGKILL);
                while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
                }
            }
            ::kill(-pid_, SIGKILL);  // what the spooler left running in its group
            pid_ = -1;
        }
        return RunTimeError(ErrorCode::DeviceUnavailable, 0, "Printing abandoned: the job was ended with Esc");
    }

    // Ends the input and waits for the spooler; its wait status, or nothing when Esc abandoned
    // the wait (the spooler still runs: abandon() ends it).
    std::optional<int> finish() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
        int status = 0;
        if (pid_ > 0) {
            const pid_t pid = pid_;
            const bool ended = await([pid, &status] {
                pid_t got;
                do {
                    got = ::waitpid(pid, &status, WNOHANG);
                } while (got < 0 && errno == EINTR);
                return got != 0;
            });
            if (!ended) return std::nullopt;
            pid_ = -1;
        }
        return status;
    }

    RunTimeError refusal(int status, int writeError) const {
        std::string said;
        char buffer[4096];
        const ssize_t n = messages_ >= 0 ? ::pread(messages_, buffer, sizeof buffer, 0) : -1;
        if (n > 0) said.assign(buffer, static_cast<size_t>(n));
        std::string message = FirstLine(said);
        if (message.empty()) {
            if (WIFSIGNALED(status)) {
                message = std::string(kSpooler) + " ended by signal " + std::to_string(WTERMSIG(status));
            } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                message = std::string(kSpooler) + " ended with status " + std::to_string(WEXITSTATUS(status));
            } else {
                message = std::string(kSpooler) + ": " + std::strerror(writeError != 0 ? writeError : EPIPE);
            }
        }
        return RunTimeError(ErrorCode::DeviceUnavailable, 0, message);
    }

    SpoolerWait* wait_ = nullptr;
    pid_t pid_ = -1;
    int input_ = -1;
    int messages_ = -1;
    bool closed_ = false;
    bool reported_ = false;
    std::optional<RunTimeError> failure_;
};

}  // namespace

std::unique_ptr<PrinterJob> OpenSpoolerJob(int lineWidth, SpoolerWait* wait) {
    auto job = std::make_unique<SpoolerJob>(lineWidth, wait);
    if (job->startFailure()) throw *job->startFailure();
    return job;
}

}  // namespace qv::platform
