#include "messengers/messenger_target.h"

#include <gtest/gtest.h>

TEST(FloodCounter, ThreeSendsThenOnePerTick) {
    FloodCounter flood;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(flood.tick(true)) << i;
        flood.add();
    }
    EXPECT_TRUE(flood.tick(true));
    EXPECT_TRUE(flood.tick(true)); // peeking counts nothing off
    EXPECT_TRUE(flood.tick(false)); // above 2 before this tick
    EXPECT_FALSE(flood.tick(true));
    flood.add();
    EXPECT_TRUE(flood.tick(true));
}

TEST(FloodCounter, TicksStopAtZeroAndSendsStopAt255) {
    FloodCounter flood;
    EXPECT_FALSE(flood.tick(false));
    flood.add();
    EXPECT_FALSE(flood.tick(false));
    EXPECT_FALSE(flood.tick(false));
    flood.add();
    flood.add();
    flood.add();
    EXPECT_TRUE(flood.tick(true)); // the tick at zero took nothing below it

    FloodCounter busy;
    for (int i = 0; i < 300; ++i)
        busy.add();
    for (int i = 0; i < 253; ++i)
        EXPECT_TRUE(busy.tick(false)) << i;
    EXPECT_FALSE(busy.tick(false)); // 255 sends counted, not 300 - 256
}
