// How the terminal host paces the program's polls and silences, on the call sequences of the
// programs: the menu's discard of waiting keys, a poll loop waiting for a key, a chart's loop of
// a poll and a silence of 2 ticks.
#include "platform/terminal/poll_pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::platform {
namespace {

using Silence = PollPacing::Silence;

TEST(PollPacingTest, TheDiscardShowsNothingAndLoopsWaitBetweenPolls) {
    PollPacing pacing;
    // Back from a chart: the Esc taken, then the menu's discard finds nothing and returns at once
    // without showing the screen; the menu's box is drawn, and its wait for a key shows it.
    pacing.tookKey();
    EXPECT_FALSE(pacing.emptyPollWaits());
    EXPECT_TRUE(pacing.emptyPollWaits());
    EXPECT_TRUE(pacing.emptyPollWaits());
    // A line read between: the next empty poll is the first in a row again.
    pacing.otherWait();
    EXPECT_FALSE(pacing.emptyPollWaits());
}

TEST(PollPacingTest, AChartsPacingSilenceGivesWayToAKey) {
    const double twoTicks = 2 / 18.2;
    PollPacing pacing;
    // Poll, silence, poll, silence: each silence ends on a key.
    EXPECT_FALSE(pacing.emptyPollWaits());
    EXPECT_EQ(pacing.silence(twoTicks), Silence::EndsOnKey);
    EXPECT_FALSE(pacing.emptyPollWaits());
    EXPECT_EQ(pacing.silence(twoTicks), Silence::EndsOnKey);
    // The poll takes Esc: the silence after it is skipped, the loop acts on the key at once.
    pacing.tookKey();
    EXPECT_EQ(pacing.silence(twoTicks), Silence::Skip);
    EXPECT_EQ(pacing.silence(twoTicks), Silence::EndsOnKey);
    // A message shown for seconds waits whole, a key taken before it or not.
    pacing.tookKey();
    EXPECT_EQ(pacing.silence(6.0), Silence::Whole);
    EXPECT_EQ(pacing.silence(2.25), Silence::Whole);
    EXPECT_EQ(pacing.silence(0.3), Silence::Whole);
}

}  // namespace
}  // namespace qv::platform
