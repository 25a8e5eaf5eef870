#include "status/cycle_timing.h"

#include <gtest/gtest.h>

TEST(CycleTiming, AbsentIsTheNormalPaceAndNumbersAreHeldInRange) {
    struct Case {
        std::optional<uint32_t> stored;
        uint32_t cycleMs, floodMs;
    } const cases[] = {
        {std::nullopt, 1500, 5000}, {1500, 1500, 5000}, {300, 300, 1000}, {15, 15, 50},
        {10, 10, 33},               {9, 10, 33},        {0, 10, 33},      {1501, 1500, 5000},
        {0xFFFFFFFF, 1500, 5000},
    };
    for (const Case &c : cases) {
        const CycleTiming t = cycleTiming(c.stored);
        EXPECT_EQ(t.cycleMs, c.cycleMs) << c.stored.value_or(0);
        EXPECT_EQ(t.floodMs, c.floodMs) << c.stored.value_or(0);
    }
}

TEST(CycleTiming, TheMessageRotationIsHeldToTheLongestTimerInsteadOfWrapping) {
    struct Case {
        uint32_t seconds, ms;
    } const cases[] = {
        {0, 0},
        {1, 1000},
        {10, 10000},
        {2147483, 2147483000},     // the last whole second below the longest timer
        {2147484, kLongestTimerMs}, // one more would pass it
        {4294967, kLongestTimerMs}, // still fits 32 bits, but beyond what a timer takes
        {4294968, kLongestTimerMs}, // once wrapped round to 0.7 s
        {0xFFFFFFFF, kLongestTimerMs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rotationMs(c.seconds), c.ms) << c.seconds;
}

TEST(CycleTiming, ThePreviewKeepsTheCyclesPaceOnTheOneSecondTick) {
    struct Case {
        const char *name;
        uint32_t start;
        int jitterMs; // every other tick comes this much early
    } const cases[] = {
        {"steady", 1000, 0},
        {"early ticks", 1000, 60},
        {"across the wrap", 0xFFFFFFFFu - 20000, 60},
    };
    for (const Case &c : cases) {
        uint32_t due = c.start + kCycleMs;
        int refreshes = 0;
        for (uint32_t tick = 1; tick <= 30; ++tick) {
            const uint32_t now = c.start + tick * 1000 - (tick % 2 ? c.jitterMs : 0);
            refreshes += previewTickDue(now, due);
        }
        EXPECT_EQ(refreshes, 20) << c.name; // 30 s of cycles
    }
    // A tick held up for ten seconds refreshes once, then the pace goes on.
    uint32_t due = 2500;
    EXPECT_TRUE(previewTickDue(12000, due));
    EXPECT_FALSE(previewTickDue(13000, due));
    EXPECT_TRUE(previewTickDue(14000, due));
}
