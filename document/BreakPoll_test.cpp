/*
 * Tests how sparingly the break poll reads the keys, and that a break once seen is kept. The
 * fixture's overrides replace keyboard and clock, so reads are counted and time moves only by
 * Advance.
 */
#include "document/BreakPoll.h"

#include "platform/input/KeyState.h"
#include "platform/testing/gtest_wine.h"
#include "platform/time/Clock.h"

namespace {

int g_reads = 0;
bool g_held = false;

// Ctrl is asked once per reading of the keys.
bool CountedKeys(int key) {
    if (key == VK_CONTROL) ++g_reads;
    return (key == VK_CONTROL || key == VK_CANCEL) && g_held;
}

class BreakPollTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters are globals and outlive each fixture, so every test starts by resetting
        // them.
        g_reads = 0;
        g_held = false;
    }
    CKeyStateOverride keys{CountedKeys};
    CClockOverride clock{1000};
    CBreakPoll poll;
};

TEST_F(BreakPollTest, KeysAreReadFirstThenOncePerFewHundredShapes) {
    EXPECT_FALSE(poll.IsBreakHeld());
    EXPECT_EQ(g_reads, 1);
    for (int n = 1; n < CBreakPoll::kShapesPerRead; ++n) poll.IsBreakHeld();
    EXPECT_EQ(g_reads, 1);
    // The first ask left the count at 1 and 255 more brought it to 256; this one makes 257, past
    // the limit, and reads.
    poll.IsBreakHeld();
    EXPECT_EQ(g_reads, 2);
    for (int n = 0; n < 10 * CBreakPoll::kShapesPerRead; ++n) poll.IsBreakHeld();
    EXPECT_EQ(g_reads, 12);
}

TEST_F(BreakPollTest, SlowShapesHaveTheKeysReadEveryInterval) {
    poll.IsBreakHeld();
    for (int n = 1; n < CBreakPoll::kShapesPerClock; ++n) poll.IsBreakHeld();
    clock.Advance(CBreakPoll::kMsPerRead - 1);
    for (int n = 0; n < CBreakPoll::kShapesPerClock; ++n) poll.IsBreakHeld();
    EXPECT_EQ(g_reads, 1);
    // At 1049 the clock look on ask 32 found the time not yet due; at 1050 the look on ask 48
    // reads.
    clock.Advance(1);
    for (int n = 0; n < CBreakPoll::kShapesPerClock; ++n) poll.IsBreakHeld();
    EXPECT_EQ(g_reads, 2);
}

TEST_F(BreakPollTest, ABreakSeenStaysSeen) {
    EXPECT_FALSE(poll.IsBreakHeld());
    g_held = true;
    int asks = 1;
    while (!poll.IsBreakHeld()) ++asks;
    EXPECT_EQ(asks, CBreakPoll::kShapesPerRead);
    g_held = false;
    EXPECT_TRUE(poll.IsBreakHeld());
    EXPECT_EQ(g_reads, 2);
}

}  // namespace
