// A host that types random keys: letters, digits, Enter, Esc, arrows, function keys, Backspace
// at the key waits, whole answers of random length (up to 300 characters) at the line waits, often
// one that the question on the screen offers, from one seeded generator so that a run can be
// repeated exactly.
//
// It also watches the program between its waits: a program that changes the screen without end,
// or calls the speaker, clock or printer without end, and never waits for a key again, is stopped
// with HostWatchFailure. Keyboard polls follow the headless host's rule: a poll gets a key only
// after a poll found the keyboard empty, so a discard of waiting keys ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"

namespace qv::random_keys {

// The run's keys are all typed.
class KeysSpent : public std::runtime_error {
public:
    KeysSpent() : std::runtime_error("keys spent") {}
};

// The program did not come back to a key wait within the bounds.
class HostWatchFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WatchBounds {
    uint64_t displayChangesBetweenWaits = 5'000'000;
    uint64_t otherCallsBetweenWaits = 200'000;  // speaker, clock, printer, commands
};

class RandomKeyHost final : public platform::Host {
public:
    // `answers`: words worth typing as answers (table names, field lists, letters).
    RandomKeyHost(uint64_t seed, uint64_t keyBudget, std::vector<std::string> answers, WatchBounds bounds,
                  std::string printerFile, std::ostream* trace);

    std::optional<platform::Key> pollKey() override;
    platform::Key waitKey(platform::WaitReason reason) override;
    void beep() override { otherCall(); }
    void tone(int hertz, double ticks) override;
    void silence(double seconds) override;
    double ticks() override;
    platform::Date today() override { return {1991, 3, 15}; }
    std::unique_ptr<platform::PrinterJob> openPrinter(int lineWidth) override;
    bool startProgram(const std::string& name) override;
    void runCommand(const std::vector<std::string>& argv) override;

    uint64_t keysTyped() const { return keysTyped_; }
    // The program a switch asked for (empty when none); taking it clears it.
    std::string takeStartedProgram();
    // Milliseconds of the steady clock at the last call of the program into the host, for a
    // watchdog on another thread.
    const std::atomic<int64_t>& lastCall() const { return lastCall_; }
    // The last keys typed, oldest first, as text (for a failure message).
    std::string recentKeys() const;

private:
    platform::Key nextKey(platform::WaitReason reason);
    void queueAnswer();
    std::string answerToPrompt();
    platform::Key randomKey();
    std::string randomText(size_t length, const std::string& alphabet);
    void keyWait();
    void otherCall();
    void noteCall();

    std::mt19937_64 random_;
    uint64_t keyBudget_;
    uint64_t keysTyped_ = 0;
    std::vector<std::string> answers_;
    WatchBounds bounds_;
    std::string printerFile_;
    std::ostream* trace_;
    std::deque<platform::Key> queued_;
    std::deque<platform::Key> recent_;
    bool foundEmpty_ = false;
    uint64_t displayAtLastWait_ = 0;
    uint64_t otherCalls_ = 0;
    double ticks_ = 0;
    std::string startedProgram_;
    std::atomic<int64_t> lastCall_{0};
};

}  // namespace qv::random_keys
