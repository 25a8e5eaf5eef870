#include "messengers/send_tally.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint64_t kCycle = 1500, kHour = 3600000;

// Runs an hour of cycles, the text changing every `changeEvery` cycles (0: never).
uint32_t hourOf(bool floodLimited, int changeEvery) {
    SendTally tally(floodLimited);
    uint64_t ms = 0;
    for (int n = 0; ms < kHour; ++n, ms += kCycle)
        tally.cycle(ms, changeEvery ? std::to_string(n / changeEvery) : "same", 0);
    return tally.perHour(ms - kCycle); // at the last cycle
}

TEST(SendTally, AnHourOfCyclesGivesWhatChangeOnlySendingAndFloodControlLetThrough) {
    // The first text is not counted: an unchanging template costs nothing.
    EXPECT_EQ(hourOf(false, 0), 0u);
    EXPECT_EQ(hourOf(true, 0), 0u);
    EXPECT_EQ(hourOf(false, 1), 2399u); // every cycle
    EXPECT_EQ(hourOf(false, 4), 599u);  // every change
    // Three in a row, then one per flood tick.
    EXPECT_NEAR(hourOf(true, 1), 720u, 3u);
    EXPECT_EQ(hourOf(true, 4), 599u); // one change per 6 s never trips the limit
}

TEST(SendTally, BeforeAnHourTheRateSoFarIsCarriedOver) {
    SendTally tally(false);
    EXPECT_EQ(tally.perHour(0), 0u);
    tally.cycle(0, "a", 0);
    EXPECT_EQ(tally.perHour(0), 0u);
    tally.cycle(kCycle, "b", 0);
    EXPECT_EQ(tally.perHour(kCycle), 1200u); // one change in two cycles
    tally.reset();
    EXPECT_EQ(tally.perHour(kCycle), 0u);
}

TEST(SendTally, ARefusedTextIsForgottenAndSentAfterTheFloodTick) {
    SendTally tally(true);
    tally.cycle(0, "a", 0);
    tally.cycle(100, "b", 0);
    tally.cycle(200, "c", 0);
    tally.cycle(300, "d", 0); // refused: three recent sends
    tally.cycle(400, "c", 0); // the last text was forgotten, but the limit still holds
    EXPECT_EQ(tally.perHour(400), 2 * kHour / (400 + kCycle));
    tally.cycle(5000, "c", 0); // one taken away at 5 s
    EXPECT_EQ(tally.perHour(5000), 3 * kHour / (5000 + kCycle));
}

TEST(SendTally, ATypeChangeAloneIsSent) {
    SendTally tally(false);
    tally.cycle(0, "a", 0);
    tally.cycle(kCycle, "a", 1);
    tally.cycle(2 * kCycle, "a", 1);
    EXPECT_EQ(tally.perHour(2 * kCycle), kHour / (3 * kCycle));
}

TEST(SendTally, RatesAreGroupedInTheOrderOfTheirFirstMessenger) {
    EXPECT_EQ(ratesLine({}), "");
    EXPECT_EQ(ratesLine({{"Y!", 722}, {"GT", 2400}, {"MSN", 2400}, {"Skype", 722}}), "722/h Y! Skype; 2400/h GT MSN");
    EXPECT_EQ(ratesLine({{"GT", 0}}), "0/h GT");
}

} // namespace
