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

TEST(SendGate, OnlyAChangedTextOrTypeGoes) {
    SendGate gate(false);
    EXPECT_TRUE(gate.changed("", 0)); // nothing sent yet
    gate.sent("a", 0);
    struct Case {
        const char *text;
        int type;
        bool changed;
    } cases[] = {{"a", 0, false}, {"a", 1, true}, {"b", 0, true}, {"A", 0, true}, {"", 0, true}};
    for (const auto &c : cases)
        EXPECT_EQ(gate.changed(c.text, c.type), c.changed) << c.text << c.type;
    gate.forget();
    EXPECT_TRUE(gate.changed("a", 0));
}

TEST(SendGate, AFloodLimitedGateHoldsTheFourthAndForgetsTheLastText) {
    for (bool limited : {false, true}) {
        SendGate gate(limited);
        for (const char *text : {"1", "2", "3"}) {
            EXPECT_TRUE(gate.lets(text, 0)) << text;
            gate.sent(text, 0);
        }
        EXPECT_FALSE(gate.lets("3", 0)) << limited; // unchanged either way
        EXPECT_EQ(gate.lets("4", 0), !limited);
        // Held back, the last text was forgotten: once a tick allows, even it goes again.
        EXPECT_EQ(gate.changed("3", 0), limited);
        EXPECT_TRUE(gate.floodTick(false));
        EXPECT_EQ(gate.lets("3", 0), limited);
        EXPECT_TRUE(gate.lets("4", 0));
    }
}
