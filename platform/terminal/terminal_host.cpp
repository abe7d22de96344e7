#include "platform/terminal/terminal_host.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>

#include "platform/files.h"
#include "platform/png_image.h"
#include "platform/run_time_error.h"
#include "platform/screen_picture.h"
#include "platform/terminal/graphics_detection.h"
#include "platform/terminal/graphics_output.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/poll_pacing.h"
#include "platform/terminal/program_lookup.h"
#include "platform/terminal/spooler_printer.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_session.h"

namespace qv::platform {
namespace {

using Clock = KeyDecoder::Clock;

// The longest a keyboard poll waits for input, so that poll loops do not spin a processor.
constexpr int kPollWaitMilliseconds = 10;
// How long a terminal is given to act on the request to grow to 80 x 25.
constexpr auto kGrowWait = std::chrono::milliseconds(300);

bool Fits(const TerminalSize& size) {
    // A terminal that does not tell its size is taken to be large enough.
    return (size.rows == 0 && size.columns == 0) ||
           (size.rows >= TextScreen::kRows && size.columns >= TextScreen::kColumns);
}

int MillisecondsUntil(Clock::time_point moment) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 1000));
}

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

std::tm LocalNow(double* secondsFraction = nullptr) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    if (secondsFraction != nullptr) *secondsFraction = static_cast<double>(now.tv_nsec) / 1e9;
    return local;
}

class TerminalHost : public Host {
public:
    explicit TerminalHost(std::string programPath)
        : programPath_(std::move(programPath)),
          output_(StyleFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"),
                                       std::getenv("NO_COLOR"))),
          decoder_(output_.style().unicode),
          graphics_(GraphicsMeans::Blocks, output_.style(), {}) {
        detectGraphics();
    }

    // A poll takes what has come; when nothing has, it may show the screen and wait a little
    // (poll_pacing.h).
    std::optional<Key> pollKey() override {
        readKeyboard(0);
        if (std::optional<Key> key = takeKey()) {
            present(false);
            pacing_.tookKey();
            return key;
        }
        if (!pacing_.emptyPollWaits()) return std::nullopt;
        present(false);
        int wait = kPollWaitMilliseconds;
        if (const auto deadline = decoder_.deadline()) wait = std::min(wait, MillisecondsUntil(*deadline));
        readKeyboard(wait);
        std::optional<Key> key = takeKey();
        if (key) pacing_.tookKey();
        return key;
    }

    Key waitKey(WaitReason reason) override {
        pacing_.otherWait();
        for (;;) {
            // While a line is typed the cursor shows where the characters go.
            present(reason == WaitReason::Line);
            if (std::optional<Key> key = takeKey()) return *key;
            const auto deadline = decoder_.deadline();
            readKeyboard(deadline ? MillisecondsUntil(*deadline) : -1);
        }
    }

    void beep() override {
        pacing_.otherWait();
        present(false);
        session_.write("\a");
    }

    void tone(int /*hertz*/, double ticks) override {
        pacing_.otherWait();
        present(false);
        // A rest (32767 Hz) never gets here: the console turns it into a silence.
        session_.write("\a");
        // The bell cannot play a pitch or a length; the length is kept so tunes keep their time.
        pause(ticks / kTicksPerSecond, false);
    }

    void silence(double seconds) override {
        const PollPacing::Silence kind = pacing_.silence(seconds);
        present(false);
        if (kind != PollPacing::Silence::Skip) pause(seconds, kind == PollPacing::Silence::EndsOnKey);
    }

    double ticks() override {
        double fraction = 0.0;
        const std::tm local = LocalNow(&fraction);
        const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
        return seconds * kTicksPerSecond;
    }

    Date today() override {
        const std::tm local = LocalNow();
        return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }

    std::unique_ptr<PrinterJob> openPrinter(int lineWidth) override { return OpenSpoolerJob(lineWidth, &printerWait_); }

    bool startProgram(const std::string& name) override {
        const std::optional<std::string> path = find(name);
        if (!path) return false;
        present(false);
        session_.leave();
        std::vector<std::string> arguments = {name};
        ::execv(path->c_str(), ArgumentVector(arguments).data());
        // It could not be started: the terminal is ours again.
        takeBackTerminal(false);
        return false;
    }

    void runCommand(const std::vector<std::string>& argv) override {
        if (argv.empty()) return;
        const std::optional<std::string> path = find(argv[0]);
        if (!path) return;  // like a command that fails: nothing happens
        present(false);
        session_.leave();
        session_.ignoreInterrupts(true);
        std::vector<std::string> arguments = argv;
        std::vector<char*> childArgv = ArgumentVector(arguments);
        // The command runs in the working folder, so that the help viewer reads the folder's help file.
        const std::string folder = files().folder().string();
        const pid_t child = ::fork();
        if (child == 0) {
            TerminalSession::defaultSignalsForChild();
            if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
            ::execv(path->c_str(), childArgv.data());
            ::_exit(127);
        }
        if (child > 0) {
            TerminalSession::setForegroundChild(child);
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            TerminalSession::setForegroundChild(0);
        }
        session_.ignoreInterrupts(false);
        // Keys typed for the other program are not for us.
        takeBackTerminal(true);
    }

private:
    // While the spooler keeps the program waiting: row 25 says so, and Esc abandons the job.
    // Other keys typed meanwhile are kept for the program.
    class PrinterWait : public SpoolerWait {
    public:
        explicit PrinterWait(TerminalHost& host) : host_(host) {}
        void longWait() override { host_.showNotice("Printing... Esc abandons the job"); }
        bool abandonRequested(int milliseconds) override {
            host_.readKeyboard(milliseconds);
            while (std::optional<Key> key = host_.decoderKey()) {
                if (*key == keys::Esc) return true;
                host_.held_.push_back(*key);
            }
            return false;
        }
        void waitOver() override {
            host_.clearNotice();
            host_.present(false);
        }

    private:
        TerminalHost& host_;
    };

    // The next key for the program: first those kept while the printer was waited for. A key
    // taken away what the host noted on its notice row.
    std::optional<Key> takeKey() {
        std::optional<Key> key;
        if (!held_.empty()) {
            key = held_.front();
            held_.pop_front();
        } else {
            key = decoderKey();
        }
        if (key && noticeShown_) clearNotice();
        return key;
    }

    // The next key of the decoder. F12 belongs to the host: it saves a picture of the screen
    // as screenNN.png in the current directory and rings the bell.
    std::optional<Key> decoderKey() {
        for (;;) {
            std::optional<Key> key = decoder_.takeKey(Clock::now());
            if (!key || *key != keys::F12) return key;
            savePicture();
        }
    }

    // The picture goes to a new file under the first free number, created exclusively: a link
    // or anything else already at a name is passed over, never written through. A picture
    // that cannot be saved is told on the notice row.
    void savePicture() {
        WritableFile file;
        std::string name;
        FileStatus status = files().createNumbered("screen", ".png", 999, file, name);
        if (status) {
            try {
                status = file.write(EncodePng(RenderScreenPicture(display_)));
            } catch (const RunTimeError&) {
                status.error = EIO;  // the encoder failed
            }
            const FileStatus closed = file.close();
            if (status && !closed) status = closed;
            if (!status) files().remove(name);
        }
        session_.write("\a");
        if (!status) {
            showNotice("Picture not saved: " + (name.empty() ? std::string("screenNN.png") : name) + ": " +
                       FileErrorText(status));
        }
    }

    // The row of the host's own notices: the last row the terminal shows.
    int noticeRow() const { return LastShownRow(session_.size().rows); }

    // Writes `text` over the notice row, in reverse video, without touching the screen model
    // (the cursor and colours are saved and restored around it, so what the terminal output
    // knows of them stays true); clearNotice() has the row drawn again from the model.
    void showNotice(const std::string& text) {
        present(false);
        std::string line = text.substr(0, TextScreen::kColumns - 1);
        line.resize(TextScreen::kColumns - 1, ' ');
        session_.write("\x1b" "7\x1b[" + std::to_string(noticeRow()) + ";1H\x1b[0;7m" + line + "\x1b" "8");
        noticeShown_ = true;
    }

    void clearNotice() {
        noticeShown_ = false;
        output_.invalidate();
        graphics_.invalidate();
    }


    std::optional<std::string> find(const std::string& name) const {
        return FindProgram(name, ProgramSearchDirectories(programPath_, std::getenv("PATH")));
    }

    // Brings the terminal up to date with the screen model: the text screen, or the graphics
    // screen by the means the terminal has. Nothing is sent while nothing changed.
    void present(bool showCursor) {
        if (session_.takeResize()) roomChecked_ = false;
        if (!roomChecked_) {
            checkRoom();
            roomChecked_ = true;
        }
        if (display_.graphicsShown()) {
            session_.write(graphics_.render(display_, session_.size(), showCursor));
            return;
        }
        if (graphics_.shown()) {
            // Back from a graphics screen: the text screen is drawn again whole.
            session_.write(graphics_.leave());
            output_.invalidate();
        }
        session_.write(output_.render(display_.text(), showCursor));
    }

    // Once at start-up: how graphics screens are shown (graphics_detection.h). The answers are
    // waited for a short, bounded time; keys typed meanwhile stay in the decoder.
    void detectGraphics() {
        const GraphicsEnvironment environment{std::getenv("QV_GRAPHICS"), std::getenv("TMUX"), std::getenv("STY"),
                                              std::getenv("TERM")};
        TerminalAnswers answers;
        if (ShouldAskTerminal(environment)) {
            session_.write(kDetectionQueries);
            const auto end = Clock::now() + kAnswerWait;
            while (!answers.deviceAttributes) {
                const int left = MillisecondsUntil(end);
                if (left <= 0) break;
                decoder_.feed(session_.read(left), Clock::now());
                while (const std::optional<std::string> reply = decoder_.takeReply()) NoteAnswer(answers, *reply);
            }
        }
        TerminalStyle style = output_.style();
        style.unicode = style.unicode && BrailleShown(environment);
        graphics_ = GraphicsOutput(ChooseMeans(environment, answers), style, CellPixels{answers.cellWidth, answers.cellHeight});
        // A kitty picture is kept by the terminal: every way out deletes it.
        if (graphics_.means() == GraphicsMeans::Kitty) session_.setLeavePrefix(kKittyDelete);
    }

    void readKeyboard(int milliseconds) {
        const std::string bytes = session_.read(milliseconds);
        decoder_.feed(bytes, Clock::now());
        // Answers that come after the start-up wait are of no use any more.
        while (decoder_.takeReply()) {
        }
    }

    // Waits `seconds` without giving keys to the program; they are read meanwhile, so a lone
    // Esc is told from a sequence on time (F12 saves its picture at once). Ends early when a key
    // is there and `endsOnKey`. Redraws after a resize.
    void pause(double seconds, bool endsOnKey) {
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
        for (;;) {
            int left = MillisecondsUntil(end);
            if (left <= 0) break;
            if (const auto deadline = decoder_.deadline()) left = std::min(left, MillisecondsUntil(*deadline));
            readKeyboard(left);
            while (decoder_.peekKey(Clock::now()) == keys::F12) {
                decoder_.takeKey(Clock::now());
                savePicture();
            }
            if (endsOnKey && decoder_.peekKey(Clock::now())) break;
            present(false);
        }
    }

    // After another program had the terminal, or an exec failed: our mode again, all redrawn.
    void takeBackTerminal(bool discardKeys) {
        session_.enter();
        if (discardKeys) {
            session_.discardInput();
            decoder_.clear();
        }
        roomChecked_ = false;
        present(false);
    }

    // Makes sure the terminal can show 80 x 25, or that the user chose to go on with less. In
    // any case the next render redraws everything.
    void checkRoom() {
        TerminalSize size = session_.size();
        if (!Fits(size) && !askedToGrow_) {
            askedToGrow_ = true;
            session_.write("\x1b[8;25;80t");
            const auto end = Clock::now() + kGrowWait;
            while (Clock::now() < end && !session_.takeResize()) session_.sleep(MillisecondsUntil(end));
            size = session_.size();
        }
        if (!Fits(size) && !(acceptedSize_ && *acceptedSize_ == size)) {
            size = waitForRoom(size);
        }
        if (Fits(size)) acceptedSize_.reset();
        output_.setVisibleSize(size.rows, size.columns);
        graphics_.invalidate();
    }

    // Says that the terminal is too small and waits for it to grow, or for a key: the user may
    // go on with what there is. The key is not passed on. Returns the size then.
    TerminalSize waitForRoom(TerminalSize size) {
        for (;;) {
            std::string text = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
            const std::vector<std::string> lines = SmallWindowNotice(size.rows, size.columns);
            for (size_t i = 0; i < lines.size(); ++i) text += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
            session_.write(text);
            output_.invalidate();
            const std::string typed = session_.read(-1);
            if (session_.takeResize()) {
                size = session_.size();
                if (Fits(size)) return size;
            }
            if (!typed.empty()) {
                acceptedSize_ = size;
                decoder_.clear();
                return size;
            }
        }
    }

    std::string programPath_;
    TerminalSession session_;
    TerminalOutput output_;
    KeyDecoder decoder_;
    GraphicsOutput graphics_;
    bool roomChecked_ = false;
    PollPacing pacing_;
    bool askedToGrow_ = false;
    bool noticeShown_ = false;
    std::deque<Key> held_;  // keys typed while the printer was waited for
    PrinterWait printerWait_{*this};
    std::optional<TerminalSize> acceptedSize_;  // a small size the user chose to go on with
};

}  // namespace

std::unique_ptr<Host> MakeTerminalHost(const std::string& programPath) {
    return std::make_unique<TerminalHost>(programPath);
}

}  // namespace qv::platform
