#include "robot/answer_pace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Claim {
    const char *sender;
    uint32_t atMs;
    bool answered;
};

void play(CAnswerPace &pace, std::initializer_list<Claim> claims) {
    int step = 0;
    for (const Claim &c : claims) {
        EXPECT_EQ(pace.claim(c.sender, c.atMs), c.answered) << "step " << step << ": " << c.sender << " at " << c.atMs;
        ++step;
    }
}

} // namespace

TEST(AnswerPace, EachSenderAtMostOncePerWindow) {
    CAnswerPace pace;
    ASSERT_EQ(pace.seconds(), ANSWER_PACE_DEFAULT_SECONDS);
    play(pace, {
                   {"ann", 1000, true},
                   {"ann", 1000, false},
                   {"bob", 1500, true},      // another sender is not held back
                   {"ann", 300999, false},   // one millisecond short
                   {"ann", 301000, true},    // the window is over: counted again from here
                   {"bob", 301499, false},
                   {"bob", 301500, true},
                   {"ann", 601000 - 1, false},
                   {"Ann", 601000 - 1, true}, // IDs as the titles give them, byte for byte
                   {"", 601000, true},
                   {"", 601001, false},
               });
}

TEST(AnswerPace, ARefusedClaimDoesNotProlongTheWait) {
    CAnswerPace pace(10);
    play(pace, {{"ann", 0, true}, {"ann", 5000, false}, {"ann", 9999, false}, {"ann", 10000, true}});
}

TEST(AnswerPace, AcrossTheTicksWrap) {
    CAnswerPace pace(60);
    play(pace, {
                   {"ann", 0xFFFFF000u, true},
                   {"ann", 0x00001000u, false}, // 8 s later
                   {"ann", 0xFFFFF000u + 60000u, true},
               });
}

TEST(AnswerPace, ZeroAnswersEveryTime) {
    CAnswerPace pace(0);
    play(pace, {{"ann", 0, true}, {"ann", 0, true}, {"ann", 1, true}});
}

TEST(AnswerPace, WindowIsBounded) {
    struct Case {
        uint32_t seconds, kept;
    } cases[] = {{0, 0}, {1, 1}, {ANSWER_PACE_MAX_SECONDS, ANSWER_PACE_MAX_SECONDS},
                 {ANSWER_PACE_MAX_SECONDS + 1, ANSWER_PACE_MAX_SECONDS}, {UINT32_MAX, ANSWER_PACE_MAX_SECONDS}};
    for (const Case &c : cases) {
        CAnswerPace pace(c.seconds);
        EXPECT_EQ(pace.seconds(), c.kept) << c.seconds;
        if (c.kept == 0)
            continue;
        pace.claim("ann", 0);
        EXPECT_FALSE(pace.claim("ann", c.kept * 1000 - 1)) << c.seconds;
        EXPECT_TRUE(pace.claim("ann", c.kept * 1000)) << c.seconds;
    }
}

TEST(AnswerPace, ANewWindowForgetsWhoWasAnswered) {
    CAnswerPace pace(60);
    pace.claim("ann", 0);
    pace.setSeconds(120);
    EXPECT_TRUE(pace.claim("ann", 1));
    EXPECT_FALSE(pace.claim("ann", 119000));
}

TEST(AnswerPace, RemembersAtMostSoManySenders) {
    CAnswerPace pace;
    for (size_t i = 0; i <= ANSWER_PACE_SENDERS_MAX; ++i)
        ASSERT_TRUE(pace.claim("s" + std::to_string(i), static_cast<uint32_t>(i)));
    EXPECT_TRUE(pace.claim("s0", 1000));  // the first, forgotten to make room
    EXPECT_FALSE(pace.claim("s2", 1000)); // the others still held back
    EXPECT_FALSE(pace.claim(std::string("s") + std::to_string(ANSWER_PACE_SENDERS_MAX), 1000));
}
