#pragma once
// Fields of the media session reader from what the system's media session
// says of one of its sessions, and the choice of that session. The texts
// stay UTF-16 here, the one place they are kept, until they go into the
// fields through the converter given.
#include "players/fields.h"
#include "players/player_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The session's playback states, as the system numbers them.
enum MediaPlaybackStatus : int32_t {
    MEDIA_CLOSED = 0, MEDIA_OPENED = 1, MEDIA_CHANGING = 2, MEDIA_STOPPED = 3, MEDIA_PLAYING = 4, MEDIA_PAUSED = 5,
};
// Times come in 100 ns ticks.
constexpr int64_t MEDIA_TICKS_PER_SECOND = 10000000;
constexpr size_t MEDIA_SESSION_VERSION_SIZE = 40;

// The current session when there is one, else the first that plays; none
// when neither. A list index, or kCurrentMediaSession.
constexpr size_t kCurrentMediaSession = SIZE_MAX;
std::optional<size_t> chooseMediaSession(bool hasCurrent, const std::vector<int32_t> &listedStatuses);

// What one read of the chosen session gave; a call that failed leaves its
// value unset or empty.
struct MediaSessionAnswers {
    std::optional<int32_t> status;
    std::u16string appId; // the app's user model id
    std::u16string title, artist, album;
    // Timeline: start, end and position; lastUpdated is when the position was
    // taken and now the time of the read (both system time ticks, 0 unknown).
    std::optional<int64_t> start, end, position;
    int64_t lastUpdated = 0, now = 0;
};

// The app's name from its user model id: what follows a package's '!', a
// program's file name without its folder and ".exe".
std::u16string_view mediaAppName(std::u16string_view appId);
// Seconds into the track, counting the time since the position was taken while it plays.
std::optional<int64_t> mediaPositionSeconds(const MediaSessionAnswers &a);

// Fields 0, 1, 2, 4, 9 and 11 always get a text: what the session lacks is
// empty. The others are the session's to leave alone. Returns the fields written.
uint16_t applyMediaSessionAnswers(const MediaSessionAnswers &a, std::string_view paused, std::string_view stopped,
                                  WideToAnsi convert, const PlayerFieldBuffers &fields);
