// The case-limit message: on the screen while the error tone and the silence play, no beep.
#include "shell/services/case_limit.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless_host.h"
#include "platform/screen_text.h"

namespace qv::shell {
namespace {

TEST(CaseLimit, MessageStaysThroughTheToneAndThreeSeconds) {
    std::ostringstream out;
    platform::HeadlessOptions options;
    options.trace = true;  // a screen at every silence
    platform::HeadlessHost host({}, out, options);
    Session session(host, ProgramId::GroupComparison);
    ShowCaseLimit(session, "MAX # OF CASES 4000 READ");
    const std::string events = out.str();
    const size_t tone = events.find("--- tone ");
    const size_t silence = events.find("--- silence 3 s");
    ASSERT_NE(tone, std::string::npos) << events;
    ASSERT_NE(silence, std::string::npos) << events;
    EXPECT_LT(tone, silence);
    EXPECT_EQ(events.find("--- beep"), std::string::npos);
    // The screen printed at the silence holds the message.
    EXPECT_NE(events.find("MAX # OF CASES 4000 READ", tone), std::string::npos) << events;
    EXPECT_EQ(platform::ScreenRowsText(host.screen())[0], "MAX # OF CASES 4000 READ");
}

TEST(CaseLimit, RecordsUsedText) {
    EXPECT_EQ(RecordsUsedText(4012, 200000), "first 4012 of 200000 records used");
    EXPECT_EQ(RecordsUsedText(4000, 4000000000LL), "first 4000 of 4000000000 records used");
    EXPECT_EQ(RecordsUsedText(4000, 4000), "");  // the limit at the last record left nothing unread
}

}  // namespace
}  // namespace qv::shell
