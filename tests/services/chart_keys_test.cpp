#include "shell/services/chart_keys.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>

#include "platform/headless_host.h"

namespace qv::services {
namespace {

// The headless host with a keyboard that answers each poll from a list: `empty` polls find no key,
// then the key. Every poll, tone, showing and erasing is logged with the number of the poll.
class PolledHost : public platform::HeadlessHost {
public:
    PolledHost() : HeadlessHost({}, out_, {}) {}
    void keyAfter(int empty, platform::Key key) {
        for (int i = 0; i < empty; ++i) polls_.push_back(std::nullopt);
        polls_.push_back(key);
    }
    std::optional<platform::Key> pollKey() override {
        ++pollCount;
        if (polls_.empty()) throw std::logic_error("polled past the keys of the test");
        const auto key = polls_.front();
        polls_.pop_front();
        return key;
    }
    // The tone of 32767 Hz is the console's silence.
    void silence(double seconds) override {
        ++tones;
        HeadlessHost::silence(seconds);
    }
    void note(const std::string& what) { log += what + std::to_string(pollCount) + " "; }

    int pollCount = 0;
    int tones = 0;
    std::string log;

private:
    std::ostringstream out_;
    std::deque<std::optional<platform::Key>> polls_;
};

constexpr platform::Key Letter(char c) { return platform::CharacterKey(static_cast<uint8_t>(c)); }

struct Case {
    const char* chart;
    ChartKeyWait wait;
    int emptyBeforeOther;  // empty polls, then the key X (no chart's letter)
    int emptyBeforeChosen;  // then empty polls, then `chosen`
    platform::Key chosen;
    char result;
    const char* log;  // show/erase with the poll count at which each happened
};

TEST(WaitForChartKey, ShowsAndErasesThePromptAsEachChartDoes) {
    // The logs are worked by hand from each chart's rule.
    const Case cases[] = {
        // Erased once at the 50th poll after each showing.
        {"pie chart", {.letters = "R", .erasePoll = 50}, 52, 49, Letter('r'), 'R', "show0 erase50 show53 erase103 "},
        // Erased at every poll from the 50th after each showing.
        {"pictograph", {.letters = "R", .erasePoll = 50, .eraseEveryPollFrom = true}, 51, 3,
         platform::keys::Esc, kEscCharacter, "show0 erase50 erase51 erase52 show52 "},
        // Erased once after the 50th poll of the whole wait; a later showing stays.
        {"bar graph", {.letters = "RD", .erasePoll = 51, .countFromEachShowing = false}, 55, 60, Letter('D'), 'D',
         "show0 erase51 show56 "},
        // Erased after the 50th poll of each showing; the key of that poll is lost.
        {"scatter plot", {.letters = "R", .erasePoll = 51, .keyLostAtErase = true}, 52, 10, Letter('R'), 'R',
         "show0 erase51 show53 "},
    };
    for (const Case& c : cases) {
        PolledHost host;
        Console console(host);
        ChartKeyWait wait = c.wait;
        wait.showPrompt = [&] { host.note("show"); };
        wait.erasePrompt = [&] { host.note("erase"); };
        host.keyAfter(c.emptyBeforeOther, Letter('X'));
        host.keyAfter(c.emptyBeforeChosen, c.chosen);
        EXPECT_EQ(WaitForChartKey(console, wait), c.result) << c.chart;
        EXPECT_EQ(host.log, c.log) << c.chart;
        EXPECT_EQ(host.tones, host.pollCount) << c.chart;
    }
}

TEST(WaitForChartKey, LostKeyAtTheErasingPoll) {
    // The scatter plot's Esc at the very poll that erases the prompt is not seen; the next Esc is.
    PolledHost host;
    Console console(host);
    ChartKeyWait wait{.letters = "R", .erasePoll = 51, .keyLostAtErase = true};
    wait.erasePrompt = [&] { host.note("erase"); };
    host.keyAfter(50, platform::keys::Esc);
    host.keyAfter(0, platform::keys::Esc);
    EXPECT_EQ(WaitForChartKey(console, wait), kEscCharacter);
    EXPECT_EQ(host.pollCount, 52);
}

TEST(WaitForChartKey, WithoutPromptOrToneOnlyEscEnds) {
    // The box plot: no prompt, no tone; letters and extended keys are passed over.
    PolledHost host;
    Console console(host);
    host.keyAfter(3, Letter('r'));
    host.keyAfter(0, platform::ExtendedKey(27));  // an extended key of scan code 27 is not Esc
    host.keyAfter(200, platform::keys::Esc);
    EXPECT_EQ(WaitForChartKey(console, ChartKeyWait{.toneEachPoll = false}), kEscCharacter);
    EXPECT_EQ(host.pollCount, 206);
    EXPECT_EQ(host.tones, 0);
}

}  // namespace
}  // namespace qv::services
