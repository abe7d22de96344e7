// The machine a program runs on: screen, keyboard, speaker, clock, printer, the files of the
// working folder and the starting of other programs. Two hosts implement it: the real terminal and the headless host driven by
// a script (headless_host.h documents the contract in full).
//
// Every wait of the program (a key, a line, a silence) goes through the host, so that is where
// a host brings its picture of the screen up to date.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/display.h"
#include "platform/files.h"

namespace qv::platform {

struct Date {
    int year = 1980;
    int month = 1;
    int day = 1;
};

// The clock of the PC ticks 18.2 times a second; tones are measured in its ticks.
inline constexpr double kTicksPerSecond = 18.2;

// What the program is waiting for when it asks for a key.
enum class WaitReason { Key, Line };

// One print job: text lines and form feeds, byte for byte.
class PrinterJob {
public:
    virtual ~PrinterJob() = default;
    // Throws RunTimeError when the printer refuses the bytes.
    virtual void write(std::string_view bytes) = 0;
    // Ends the job; throws RunTimeError (device unavailable, with the printer's own message)
    // when it could not be printed.
    virtual void close() = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // The files the program names, taken in the working folder (by default the process's
    // current folder).
    const FileService& files() const { return files_; }
    void setWorkingFolder(std::filesystem::path folder) { files_ = FileService(std::move(folder)); }

    // The display the program draws into; the host shows it.
    Display& display() { return display_; }
    const Display& display() const { return display_; }
    // Its text plane (on a graphics screen the text layer).
    TextScreen& screen() { return display_.text(); }
    const TextScreen& screen() const { return display_.text(); }

    // Keyboard. pollKey returns at once: nothing or one key. waitKey blocks until a key comes.
    virtual std::optional<Key> pollKey() = 0;
    virtual Key waitKey(WaitReason reason) = 0;

    // Speaker. A tone lasts `ticks` clock ticks (kTicksPerSecond); a silence waits.
    virtual void beep() = 0;
    virtual void tone(int hertz, double ticks) = 0;
    virtual void silence(double seconds) = 0;

    // Clock: ticks since midnight and the date.
    virtual double ticks() = 0;
    virtual Date today() = 0;

    // Printer: a job for lines of at most `lineWidth` characters (80 or 132). Throws
    // RunTimeError when no printer can be reached.
    virtual std::unique_ptr<PrinterJob> openPrinter(int lineWidth) = 0;

    // Starts the program `name` in place of the running one. Returns false when it cannot be
    // started; on success the running program must end at once (a real exec does not return).
    virtual bool startProgram(const std::string& name) = 0;

    // Runs a command (an argument vector, no shell) and waits for it to end; its outcome is
    // not looked at.
    virtual void runCommand(const std::vector<std::string>& argv) = 0;

    // How the program ended, for whoever started it: 0 a normal end, 1 an end through the
    // general error handler. The program sets it as it ends.
    void setExitStatus(int status) { exitStatus_ = status; }
    int exitStatus() const { return exitStatus_; }

protected:
    Display display_;

private:
    FileService files_;
    int exitStatus_ = 0;
};

}  // namespace qv::platform
