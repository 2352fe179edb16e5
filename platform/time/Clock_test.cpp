/*
 * Checks that the clock never runs backwards and that overrides answer in nesting order, even when
 * one is destroyed early.
 */
#include "platform/time/Clock.h"

#include "platform/testing/gtest_wine.h"

#include <memory>

TEST(Clock, NeverGoesBack) {
    uint64_t last = NowMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        const uint64_t now = NowMilliseconds();
        // Equality must pass, since many reads fall within one millisecond.
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Clock, OverridesNestAndMayEndOutOfTurn) {
    const uint64_t started = NowMilliseconds();
    {
        CClockOverride outer{1000};
        EXPECT_EQ(NowMilliseconds(), 1000u);
        outer.Advance(20);
        EXPECT_EQ(NowMilliseconds(), 1020u);
        {
            CClockOverride inner{5};
            EXPECT_EQ(NowMilliseconds(), 5u);
        }
        EXPECT_EQ(NowMilliseconds(), 1020u);
        // Held on the heap so that it can end before innermost, which scope order would forbid;
        // innermost must then link to outer.
        auto middle = std::make_unique<CClockOverride>(7);
        CClockOverride innermost{9};
        middle.reset();  // ends before the one inside it
        EXPECT_EQ(NowMilliseconds(), 9u);
    }
    // With every override gone, the steady clock answers again.
    EXPECT_GE(NowMilliseconds(), started);
}
