// The headless host: the same screen, keyboard, clock and devices in memory, driven by a script
// (replay_script.h). Used by the tests and by the scripted runner.
//
// The contract, which scenario tests rely on:
// - Script commands run when the program next waits for a key or a line; each key command hands
//   over one key (a line or type command all its keys) and the program runs on until it waits
//   again. A line read takes its keys at once.
// - A keyboard poll receives the next key of the script only after it has found the keyboard
//   empty once since the last key it got, with the screen unchanged since then, so a program that
//   discards waiting keys discards nothing of the script, and a program polling in a loop sees
//   each key in turn. Keys of a typeahead
//   command are in the keyboard buffer at once: polls take them one after another, and a discard
//   drops them.
// - At a silence only typeahead commands run (a key typed while the program is silent); the
//   other commands wait for the next key or line wait.
// - Time is virtual: tones and silences advance the clock and take no time.
// - Events are printed on lines starting "--- ": beeps, tones, silences, the help command that
//   would run, the program that a switch starts, and the end of the program with its exit status
//   ("--- end 0" a normal end, "--- end 1" an end through the general error handler).
// - Screen blocks: a header line starting "=== screen", then the 25 rows in UTF-8 with trailing
//   blanks removed; "colours" adds 25 lines of 80 two-digit hexadecimal attributes. On a graphics
//   screen the header starts "=== graphics MODE WIDTHxHEIGHT" and the rows are its text layer
//   (40 cells wide in mode 1).
// - "pixels X0 Y0 X1 Y1" prints the block of pixels_text.h; on the text screen the one line
//   "=== pixels none (text screen)".
// - A keyboard poll counts the screen as changed when its text, its pixels or its mode changed.
// - "snapshot FILE" saves a PNG picture of the screen, text or graphics (screen_picture.h).
// - The printer is a file that receives the bytes of every print job of the run.
// - A run (qvreplay) ends with a screen block of the final screen and one of these exit
//   statuses: 0 the program ended (whatever its own exit status, which the end event gives) and
//   every script command had run; 2 a usage error or a script
//   error (an unknown command, a snapshot that cannot be saved); 3 the script ran out while the
//   program waited for input; 4 an expect failed; 5 the program ended with script commands
//   left, the first of them named on standard error (an expect that never ran did not pass);
//   6 a fault of the program (an exception none of its handlers catches) ended it, named on
//   standard error.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/replay_script.h"

namespace qv::platform {

// The script ran out while the program waited for a key or a line.
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("script ran out") {}
};

// An expect command did not find its text.
class ExpectFailed : public std::runtime_error {
public:
    ExpectFailed(int lineNumber, const std::string& text)
        : std::runtime_error("script line " + std::to_string(lineNumber) + ": expected text not on the screen: " + text),
          lineNumber_(lineNumber) {}
    int lineNumber() const { return lineNumber_; }

private:
    int lineNumber_;
};

struct HeadlessOptions {
    bool trace = false;
    std::string printerFile = "printer.out";
    // The programs a switch can start; compared exactly, then without regard to case.
    std::vector<std::string> programs;
    // Saves a PNG picture of the screen (the snapshot command).
    std::function<void(const Display&, const std::string&)> savePicture;
    Date today{};  // the date the clock reports
    // The working folder the program's files (the printer file and snapshots among them) are
    // taken in; none: the process's current folder.
    std::filesystem::path workingFolder;
};

class HeadlessHost : public Host {
public:
    HeadlessHost(std::vector<ScriptCommand> script, std::ostream& out, HeadlessOptions options);

    std::optional<Key> pollKey() override;
    Key waitKey(WaitReason reason) override;
    void beep() override;
    void tone(int hertz, double ticks) override;
    void silence(double seconds) override;
    double ticks() override { return ticks_; }
    Date today() override { return options_.today; }
    std::unique_ptr<PrinterJob> openPrinter(int lineWidth) override;
    bool startProgram(const std::string& name) override;
    void runCommand(const std::vector<std::string>& argv) override;

    // The program a switch asked for (empty when none); taking it clears it.
    std::string takeStartedProgram();

    // The first script command that has not run yet; null when every command has run.
    const ScriptCommand* firstCommandLeft() const;

    // Prints a screen block with `note` in its header.
    void printScreen(const std::string& note, bool withColours = false);
    // Writes a screen block to another stream (used for the message of a failed expect).
    void printScreenTo(std::ostream& out, const std::string& note, bool withColours) const;

private:
    enum class Wait { Key, Line, Silence };
    // Runs script commands at a wait; for a key or line wait, until input is there.
    void runScript(Wait wait);
    void runCommandOfScript(const ScriptCommand& command);
    void printPixels(const PixelRectangle& wanted);
    std::optional<Key> takeKey();

    std::vector<ScriptCommand> script_;
    size_t next_ = 0;
    std::ostream& out_;
    HeadlessOptions options_;
    std::deque<Key> typeahead_;  // in the keyboard buffer
    std::deque<Key> pending_;    // handed over by the script, delivered as the program reads
    bool foundEmpty_ = false;    // a poll found the keyboard empty since the last key ...
    uint64_t emptySeenAt_ = 0;   // ... at this version of the screen
    double ticks_ = 0.0;
    bool printerStarted_ = false;
    std::string startedProgram_;
};

}  // namespace qv::platform
