/*
 * Maps the state numbers of Winamp and of the media session onto one PlayState, with a missing
 * answer kept apart as Unknown, which countsAsPlaying accepts just like Playing.
 */
#include "players/play_state.h"

#include "players/media_session_fields.h"

namespace {
constexpr int32_t kWinampPlaying = 1;
constexpr int32_t kWinampPaused = 3;
} // namespace

PlayState winampPlayState(std::optional<int32_t> answer) {
    if (!answer)
        return PlayState::Unknown;
    if (*answer == kWinampPlaying)
        return PlayState::Playing;
    // Any number but 1 and 3 ends here as stopped, 0 included.
    return *answer == kWinampPaused ? PlayState::Paused : PlayState::Stopped;
}

PlayState mediaSessionPlayState(std::optional<int32_t> status) {
    if (!status)
        return PlayState::Unknown;
    switch (*status) {
    case MEDIA_PLAYING:
    case MEDIA_CHANGING: // between two tracks, as its state text has it
        return PlayState::Playing;
    case MEDIA_PAUSED:
        return PlayState::Paused;
    default:
        return PlayState::Stopped;
    }
}
