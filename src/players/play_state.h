#pragma once
// Whether a player plays, as far as its reader can tell. Free of Win32.
#include <cstdint>
#include <optional>

enum class PlayState { Unknown, Playing, Paused, Stopped };

// The Winamp protocol's state answer (1 playing, 3 paused, else stopped);
// none when the request went unanswered.
PlayState winampPlayState(std::optional<int32_t> answer);
// The media session's playback status; none when it could not be read.
PlayState mediaSessionPlayState(std::optional<int32_t> status);

// Whether auto-detection, preferring the player that plays, takes a player at
// once: one that plays or cannot tell; a paused or stopped one only when no
// later player plays.
constexpr bool countsAsPlaying(PlayState state) { return state == PlayState::Playing || state == PlayState::Unknown; }
