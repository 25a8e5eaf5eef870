#include "players/play_state.h"

#include <gtest/gtest.h>

TEST(PlayState, FromTheWinampAnswerAndTheMediaSessionStatus) {
    struct Case {
        std::optional<int32_t> answer;
        PlayState winamp, session;
    };
    const Case cases[] = {
        {std::nullopt, PlayState::Unknown, PlayState::Unknown},
        {0, PlayState::Stopped, PlayState::Stopped}, // a window gone answers 0; a closed session
        {1, PlayState::Playing, PlayState::Stopped},
        {2, PlayState::Stopped, PlayState::Playing}, // the session changes track
        {3, PlayState::Paused, PlayState::Stopped},
        {4, PlayState::Stopped, PlayState::Playing},
        {5, PlayState::Stopped, PlayState::Paused},
        {-1, PlayState::Stopped, PlayState::Stopped},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(winampPlayState(c.answer), c.winamp) << c.answer.value_or(-99);
        EXPECT_EQ(mediaSessionPlayState(c.answer), c.session) << c.answer.value_or(-99);
    }
}

TEST(PlayState, OnlyPausedAndStoppedPlayersWait) {
    EXPECT_TRUE(countsAsPlaying(PlayState::Playing));
    EXPECT_TRUE(countsAsPlaying(PlayState::Unknown));
    EXPECT_FALSE(countsAsPlaying(PlayState::Paused));
    EXPECT_FALSE(countsAsPlaying(PlayState::Stopped));
}
