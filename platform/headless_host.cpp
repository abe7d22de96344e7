#include "platform/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/program_name_match.h"
#include "platform/run_time_error.h"
#include "platform/pixels_text.h"
#include "platform/screen_text.h"
#include "platform/code_page_437.h"

namespace qv::platform {

namespace {

// A duration or frequency as events print it: at most two decimals, no trailing zeros.
std::string EventNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The printer as a file of the working folder; its messages name it as the options do. The bytes
// go to the file in blocks of 8 KiB and at the end of the job, so a printer that fails (a full
// disk) tells it when a block is written or when the job is closed; once failed, the job stays so.
class FilePrinterJob : public PrinterJob {
public:
    FilePrinterJob(const FileService& files, const std::string& name, bool truncate) : path_(name) {
        if (!files.openForWriting(name, truncate ? WriteStart::Empty : WriteStart::AtEnd, file_)) {
            throw RunTimeError(ErrorCode::DeviceUnavailable, 0, "cannot write the printer file " + name);
        }
    }
    // A job left without closing still writes what it was given, as a stream does.
    ~FilePrinterJob() override {
        if (!failed_ && file_.isOpen()) writePending();
    }
    void write(std::string_view bytes) override {
        if (!failed_) {
            pending_.append(bytes);
            if (pending_.size() >= kBlockSize) writePending();
        }
        if (failed_) throw RunTimeError(ErrorCode::DeviceFault, 0, "cannot write the printer file " + path_);
    }
    void close() override {
        if (!failed_) writePending();
        const bool closed = static_cast<bool>(file_.close());
        if (failed_ || !closed) throw RunTimeError(ErrorCode::DeviceFault, 0, "cannot write the printer file " + path_);
    }

private:
    static constexpr std::size_t kBlockSize = 8192;

    void writePending() {
        failed_ = !file_.write(pending_);
        pending_.clear();
    }

    WritableFile file_;
    std::string path_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptCommand> script, std::ostream& out, HeadlessOptions options)
    : script_(std::move(script)), out_(out), options_(std::move(options)) {
    setWorkingFolder(options_.workingFolder);
}

std::optional<Key> HeadlessHost::takeKey() {
    std::deque<Key>& queue = !typeahead_.empty() ? typeahead_ : pending_;
    if (queue.empty()) return std::nullopt;
    const Key key = queue.front();
    queue.pop_front();
    foundEmpty_ = false;
    return key;
}

std::optional<Key> HeadlessHost::pollKey() {
    if (!typeahead_.empty()) return takeKey();
    // The empty keyboard counts only while the screen is as it was then: a later, separate
    // discard of waiting keys finds the keyboard empty again instead of taking a script key.
    if (!foundEmpty_ || display_.version() != emptySeenAt_) {
        foundEmpty_ = true;
        emptySeenAt_ = display_.version();
        return std::nullopt;
    }
    if (pending_.empty()) runScript(Wait::Key);
    return takeKey();
}

Key HeadlessHost::waitKey(WaitReason reason) {
    if (typeahead_.empty() && pending_.empty()) runScript(reason == WaitReason::Line ? Wait::Line : Wait::Key);
    return *takeKey();
}

void HeadlessHost::runScript(Wait wait) {
    if (options_.trace) {
        printScreen(wait == Wait::Key ? "(wait for key)" : wait == Wait::Line ? "(wait for line)" : "(silence)");
    }
    using Kind = ScriptCommand::Kind;
    while (next_ < script_.size()) {
        const ScriptCommand& command = script_[next_];
        const bool input = command.kind == Kind::Line || command.kind == Kind::Type || command.kind == Kind::Key;
        if (wait == Wait::Silence && command.kind != Kind::Typeahead) return;
        ++next_;
        if (input) {
            pending_.insert(pending_.end(), command.keys.begin(), command.keys.end());
            if (!pending_.empty()) return;
            continue;  // a "type" of nothing hands over nothing
        }
        if (command.kind == Kind::Typeahead) {
            typeahead_.insert(typeahead_.end(), command.keys.begin(), command.keys.end());
            if (wait != Wait::Silence && !typeahead_.empty()) return;
            continue;
        }
        runCommandOfScript(command);
    }
    if (wait != Wait::Silence) throw ScriptExhausted();
}

void HeadlessHost::runCommandOfScript(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Screen: printScreen(""); break;
    case Kind::Colours: printScreen("", true); break;
    case Kind::Expect: {
        const auto rows = ScreenRowsText(display_.text());
        const bool found = std::any_of(rows.begin(), rows.end(),
                                       [&](const std::string& row) { return row.find(command.text) != std::string::npos; });
        if (!found) throw ExpectFailed(command.lineNumber, command.text);
        break;
    }
    case Kind::Snapshot: {
        // A picture that cannot be saved is a fault of the script, not of the program.
        const std::string where = "script line " + std::to_string(command.lineNumber) + ": ";
        if (!options_.savePicture) throw ScriptError(where + "snapshot: no picture writer in this build");
        try {
            options_.savePicture(display_, files().path(command.text));
        } catch (const std::exception& error) {
            throw ScriptError(where + "cannot save the snapshot " + command.text + " (" + error.what() + ")");
        }
        break;
    }
    case Kind::Pixels: printPixels(command.rectangle); break;
    default: break;
    }
}

void HeadlessHost::beep() { out_ << "--- beep\n"; }

void HeadlessHost::tone(int hertz, double ticks) {
    out_ << "--- tone " << hertz << " Hz " << EventNumber(ticks) << " ticks\n";
    ticks_ += ticks;
    runScript(Wait::Silence);
}

void HeadlessHost::silence(double seconds) {
    out_ << "--- silence " << EventNumber(seconds) << " s\n";
    ticks_ += seconds * kTicksPerSecond;
    runScript(Wait::Silence);
}

std::unique_ptr<PrinterJob> HeadlessHost::openPrinter(int /*lineWidth*/) {
    const bool first = !printerStarted_;
    printerStarted_ = true;
    return std::make_unique<FilePrinterJob>(files(), options_.printerFile, first);
}

bool HeadlessHost::startProgram(const std::string& name) {
    const std::optional<std::string> found = MatchProgramName(options_.programs, name);
    if (!found) return false;
    startedProgram_ = *found;
    out_ << "--- start " << *found << "\n";
    return true;
}

void HeadlessHost::runCommand(const std::vector<std::string>& argv) {
    out_ << "--- help";
    for (const auto& word : argv) out_ << ' ' << word;
    out_ << "\n";
}

const ScriptCommand* HeadlessHost::firstCommandLeft() const {
    return next_ < script_.size() ? &script_[next_] : nullptr;
}

std::string HeadlessHost::takeStartedProgram() { return std::exchange(startedProgram_, std::string()); }

void HeadlessHost::printScreen(const std::string& note, bool withColours) { printScreenTo(out_, note, withColours); }

void HeadlessHost::printScreenTo(std::ostream& out, const std::string& note, bool withColours) const {
    const TextScreen& text = display_.text();
    if (display_.graphicsShown()) {
        const GraphicsScreen& graphics = display_.graphics();
        out << "=== graphics " << graphics.mode() << ' ' << graphics.width() << 'x' << graphics.height();
    } else {
        out << "=== screen";
    }
    if (!note.empty()) out << ' ' << note;
    out << " text cursor " << text.cursorRow() << ',' << text.cursorColumn()
        << (text.cursorVisible() ? " shown" : " hidden") << "\n";
    for (int row = 1; row <= text.rows(); ++row) out << ScreenRowText(text, row) << "\n";
    if (withColours) {
        for (int row = 1; row <= text.rows(); ++row) out << ScreenRowAttributes(text, row) << "\n";
    }
}

void HeadlessHost::printPixels(const PixelRectangle& wanted) {
    if (!display_.graphicsShown()) {
        out_ << "=== pixels none (text screen)\n";
        return;
    }
    const GraphicsScreen& graphics = display_.graphics();
    out_ << PixelsText(graphics, wanted);
}

}  // namespace qv::platform
