/*
 * Plays the user for a program: hands out repeatable random keys and answers, simulates the clock,
 * and throws when the program goes on too long without asking for a key. pollKey and waitKey both
 * pass through keyWait, which checks and resets the watch counts, and then nextKey, which serves
 * queued_ before it makes anything new. Calls for sound, time, printing and other programs go
 * through otherCall, which counts up until the next key wait. The draws share one generator, so
 * adding or reordering one changes the later keys of a seed.
 */
#include "tests/random_keys/random_key_host.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <utility>

#include "apps/programs/suite.h"
#include "platform/screen_text.h"

namespace qv::random_keys {

namespace {

using platform::Key;
namespace keys = platform::keys;

constexpr size_t kRecentKeys = 60;
// Must stay above kAnswerCharacters together with kDigits: globals of one file are initialized in
// the order of their definition.
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kDigits = "0123456789";
// Characters of typed answers. No "/", "\" or ":": a typed file name stays in the working folder.
const std::string kAnswerCharacters = kLetters + kDigits + " ,.-+*#E";

// The first eight must stay the movement keys, as randomKey picks among them with % 8.
const Key kExtendedKeys[] = {keys::Up,  keys::Down, keys::Left, keys::Right, keys::Home, keys::End, keys::PgUp,
                             keys::PgDn, keys::Ins, keys::Del,  keys::F2,    keys::F3,   keys::F4,  keys::F5,
                             keys::F6,  keys::F7,   keys::F8,   keys::F9,    keys::F10,  keys::F11, keys::F12};

// The steady clock never jumps back, so the difference of two readings is a true span of time.
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Extended keys are told apart before the range test, because their code is no character: an
// extended key with code 72 gives "ext72", not "H".
std::string KeyName(Key key) {
    if (key == keys::Enter) return "Enter";
    if (key == keys::Esc) return "Esc";
    if (key == keys::Backspace) return "Backspace";
    if (key.extended) return "ext" + std::to_string(key.code);
    if (key.code < 32 || key.code >= 127) return "chr" + std::to_string(key.code);
    return std::string(1, static_cast<char>(key.code));
}

// Opens in append mode, so a later job adds to the output of earlier ones, and in binary mode, so
// the bytes arrive unchanged.
class FilePrinterJob final : public platform::PrinterJob {
public:
    explicit FilePrinterJob(const std::string& path) : out_(path, std::ios::binary | std::ios::app) {}
    void write(std::string_view bytes) override { out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }
    void close() override { out_.close(); }

private:
    std::ofstream out_;
};

}  // namespace

RandomKeyHost::RandomKeyHost(uint64_t seed, uint64_t keyBudget, std::vector<std::string> answers, WatchBounds bounds,
                             std::string printerFile, std::ostream* trace)
    : random_(seed), keyBudget_(keyBudget), answers_(std::move(answers)), bounds_(bounds),
      printerFile_(std::move(printerFile)), trace_(trace) {
    // Without this a watchdog that starts before the program's first call would read 0 and take
    // the host for long silent.
    noteCall();
}

// Relaxed order is enough, since the other thread reads just this number and draws no conclusion
// from it about other data.
void RandomKeyHost::noteCall() { lastCall_.store(NowMilliseconds(), std::memory_order_relaxed); }

void RandomKeyHost::keyWait() {
    noteCall();
    const uint64_t version = display().version();
    // The bound itself still passes: with a bound of 5 and the last wait at version 100, version
    // 105 is accepted and 106 throws.
    if (version - displayAtLastWait_ > bounds_.displayChangesBetweenWaits) {
        throw HostWatchFailure("the screen changed " + std::to_string(version - displayAtLastWait_) +
                               " times without a wait for a key");
    }
    displayAtLastWait_ = version;
    otherCalls_ = 0;
}

void RandomKeyHost::otherCall() {
    noteCall();
    if (++otherCalls_ > bounds_.otherCallsBetweenWaits) {
        throw HostWatchFailure(std::to_string(otherCalls_) + " calls of speaker, clock or printer without a wait for a key");
    }
}

// Empty and key take turns: three polls in a row give nothing, a key, nothing, even while queued_
// still holds keys. A waitKey in between starts the turn again at empty.
std::optional<Key> RandomKeyHost::pollKey() {
    keyWait();
    if (!foundEmpty_) {
        foundEmpty_ = true;
        return std::nullopt;
    }
    foundEmpty_ = false;
    return nextKey(platform::WaitReason::Key);
}

Key RandomKeyHost::waitKey(platform::WaitReason reason) {
    keyWait();
    foundEmpty_ = false;
    return nextKey(reason);
}

Key RandomKeyHost::nextKey(platform::WaitReason reason) {
    // Checked before a key is taken, so a budget of 3 delivers three keys and the fourth request
    // throws.
    if (keysTyped_ >= keyBudget_) throw KeysSpent();
    // The reason counts only when the queue is empty; the rest of an unfinished answer also goes
    // to plain key waits.
    if (queued_.empty()) {
        if (reason == platform::WaitReason::Line) {
            queueAnswer();
        } else {
            queued_.push_back(randomKey());
        }
    }
    const Key key = queued_.front();
    queued_.pop_front();
    ++keysTyped_;
    recent_.push_back(key);
    if (recent_.size() > kRecentKeys) recent_.pop_front();
    if (trace_) *trace_ << (reason == platform::WaitReason::Line ? "line " : "key ") << KeyName(key) << "\n";
    return key;
}

std::string RandomKeyHost::randomText(size_t length, const std::string& alphabet) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[random_() % alphabet.size()];
    return text;
}

// An answer the question on the cursor's row (and the row above) asks for: one of the letters it offers in
// parentheses ("(P)rint", "(y/N)"), or field numbers where it asks for them. Empty when the row
// offers nothing of the kind.
std::string RandomKeyHost::answerToPrompt() {
    const int row = screen().cursorRow();
    const std::string prompt =
        (row > 1 ? platform::ScreenRowText(screen(), row - 1) + " " : "") + platform::ScreenRowText(screen(), row);
    std::vector<std::string> offered;
    // "(P)rint" offers P through the first test, "(y/N)" offers y and N through the second. Longer
    // texts in parentheses offer nothing.
    for (size_t open = prompt.find('('); open != std::string::npos; open = prompt.find('(', open + 1)) {
        if (open + 2 < prompt.size() && prompt[open + 2] == ')') offered.push_back(prompt.substr(open + 1, 1));
        if (open + 4 < prompt.size() && prompt[open + 2] == '/' && prompt[open + 4] == ')') {
            offered.push_back(prompt.substr(open + 1, 1));
            offered.push_back(prompt.substr(open + 3, 1));
        }
    }
    const bool asksNumbers = prompt.find("number") != std::string::npos || prompt.find("Choices") != std::string::npos ||
                             prompt.find("field") != std::string::npos || prompt.find("variable") != std::string::npos;
    // A prompt with both letters and a word for numbers gets either kind, at even odds.
    if (asksNumbers && (offered.empty() || random_() % 2 == 0)) {
        std::string list = std::to_string(1 + random_() % 10);
        // Adds none to four more numbers, each from 1 to 10, giving lists such as "3,10,7".
        for (auto extra = static_cast<unsigned>(random_() % 5); extra > 0; --extra) list += "," + std::to_string(1 + random_() % 10);
        return list;
    }
    if (offered.empty()) return "";
    return offered[random_() % offered.size()];
}

// One answer and its Enter; now and then keys of the line editor among the characters.
void RandomKeyHost::queueAnswer() {
    std::string text;
    const auto choice = static_cast<unsigned>(random_() % 100);
    // An empty result falls through to the branches below with the same draw: 10 then sends a bare
    // Enter, 30 a single letter.
    if (choice < 40) text = answerToPrompt();
    if (!text.empty()) {
        // the question's own answer
    } else if (choice < 20) {
        // the empty answer
    } else if (choice < 40) {
        text = std::string(1, kLetters[random_() % kLetters.size()]);  // the letter of a question
    } else if (choice < 60) {
        // Needs at least one word in answers_, as the index is taken modulo its size.
        text = answers_[random_() % answers_.size()];
    } else if (choice < 75) {
        // The comma stands twice in the alphabet, so it comes up twice as often as a digit.
        text = randomText(1 + random_() % 8, kDigits + ",,-. ");
    } else if (choice < 93) {
        text = randomText(1 + random_() % 20, kAnswerCharacters);
    } else if (choice < 97) {
        text = randomText(60 + random_() % 200, kAnswerCharacters);
    } else {
        text = randomText(300, kAnswerCharacters);
    }
    for (char c : text) {
        queued_.push_back(platform::CharacterKey(static_cast<uint8_t>(c)));
        // After about one character in 40 an editing key follows, so the line that the program
        // reads can differ from text.
        if (random_() % 40 == 0) {
            const Key editing[] = {keys::Backspace, keys::Left, keys::Right, keys::Home, keys::End, keys::Del, keys::Esc};
            queued_.push_back(editing[random_() % std::size(editing)]);
        }
    }
    queued_.push_back(keys::Enter);
}

// Each limit less the one before is a share in percent: 36 letters, 6 digits from 1 to 4, 20
// movement keys, 18 Enter, and so on to 7 for a character from 32 to 126.
Key RandomKeyHost::randomKey() {
    const auto choice = static_cast<unsigned>(random_() % 100);
    if (choice < 36) return platform::CharacterKey(static_cast<uint8_t>(kLetters[random_() % kLetters.size()]));
    if (choice < 42) return platform::CharacterKey(static_cast<uint8_t>('1' + random_() % 4));
    if (choice < 62) return kExtendedKeys[random_() % 8];  // the arrows, Home, End, PgUp, PgDn
    if (choice < 80) return keys::Enter;
    if (choice < 82) return keys::Esc;
    if (choice < 85) return keys::F1;
    if (choice < 90) return kExtendedKeys[random_() % std::size(kExtendedKeys)];
    if (choice < 93) return keys::Backspace;
    return platform::CharacterKey(static_cast<uint8_t>(32 + random_() % 95));
}

// Nothing sounds or sleeps; the length is only added to the simulated clock.
void RandomKeyHost::tone(int, double ticks) {
    otherCall();
    ticks_ += ticks;
}

void RandomKeyHost::silence(double seconds) {
    otherCall();
    // Converts seconds to ticks at 18.2 a second: 2 seconds add 36.4.
    ticks_ += seconds * 18.2;
}

double RandomKeyHost::ticks() {
    otherCall();
    // A loop that waits for one tick to pass ends after about 100 reads, well within the default
    // bound on calls.
    ticks_ += 0.01;  // the clock moves on also for a program that only reads it
    return ticks_;
}

std::unique_ptr<platform::PrinterJob> RandomKeyHost::openPrinter(int) {
    otherCall();
    return std::make_unique<FilePrinterJob>(printerFile_);
}

bool RandomKeyHost::startProgram(const std::string& name) {
    otherCall();
    const auto& programs = apps::SuiteProgramNames();
    auto found = std::find_if(programs.begin(), programs.end(), [&](const std::string& program) {
        // The form with both ends also compares lengths, so a mere prefix of a program's name does
        // not match. The casts are needed because toupper is undefined for negative values.
        return std::equal(program.begin(), program.end(), name.begin(), name.end(),
                          [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                      std::toupper(static_cast<unsigned char>(b)); });
    });
    if (found == programs.end()) return false;
    // Keeps the list's spelling, not the caller's. Nothing is started here; the name waits for
    // takeStartedProgram.
    startedProgram_ = *found;
    if (trace_) *trace_ << "start " << name << "\n";
    return true;
}

// The command is not run, only counted and written to the trace, so random keys cannot set off
// anything outside.
void RandomKeyHost::runCommand(const std::vector<std::string>& argv) {
    otherCall();
    if (trace_) {
        *trace_ << "command";
        for (const std::string& word : argv) *trace_ << ' ' << word;
        *trace_ << "\n";
    }
}

std::string RandomKeyHost::takeStartedProgram() { return std::exchange(startedProgram_, std::string()); }

std::string RandomKeyHost::recentKeys() const {
    std::string text;
    for (const Key& key : recent_) text += (text.empty() ? "" : " ") + KeyName(key);
    return text;
}

}  // namespace qv::random_keys
