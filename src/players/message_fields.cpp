#include "players/message_fields.h"

#include "base/text.h"
#include "players/fields.h"
#include "players/player_text.h"

#include <optional>

namespace {

size_t putState(char *dst, size_t size, std::string_view text) {
    return copyCapped(dst, size, text.substr(0, STATE_TEXT_MAX));
}

size_t putNothing(char *dst, size_t size) { return copyCapped(dst, size, ""); }

// What both players make alike of their times and their state's two codes.
struct PullTimes {
    int32_t lengthMs, positionMs, state;
    int32_t stoppedCode, pausedCode;
};

// Fields 0, 1, 2 and 11; nothing for the others.
std::optional<size_t> formatPullTimes(size_t index, const PullTimes &t, std::string_view paused,
                                      std::string_view stopped, char *dst, size_t size) {
    switch (index) {
    case FIELD_DURATION:
        return formatHoursTime(dst, size, t.lengthMs / 1000);
    case FIELD_POSITION:
        return formatHoursTime(dst, size, t.positionMs / 1000);
    case FIELD_STATE:
        if (t.state == t.stoppedCode)
            return putState(dst, size, stopped);
        if (t.state == t.pausedCode)
            return putState(dst, size, paused);
        return putNothing(dst, size);
    case FIELD_TRACK_BAR:
        return formatPullTrackBar(dst, size, t.positionMs, t.lengthMs);
    default:
        return std::nullopt;
    }
}

} // namespace

size_t formatPullTrackBar(char *dst, size_t size, int64_t positionMs, int64_t lengthMs) {
    const int64_t tenth = lengthMs != 0 ? trackBarTenth(positionMs, lengthMs) : 0;
    return formatTrackBar(dst, size, tenth, 9);
}

std::string_view bsPlayerTitle(const char *path, size_t size) {
    const std::string_view text = textUpToNul(path, path ? size : 0);
    if (text.find('.') == std::string_view::npos)
        return text;
    const std::string_view stem = cutAtLast(text, '.');
    std::string_view file = stem;
    afterLast(stem, '\\', file);
    return file;
}

size_t formatBsPlayerVersion(char *dst, size_t size, uint32_t version) {
    return formatCapped(dst, size, "BSplayer %x.%x.%x", version >> 24, version >> 16 & 0xFF, version & 0xFFFF);
}

size_t formatBsPlayerField(size_t index, const BsPlayerAnswers &a, std::string_view paused,
                           std::string_view stopped, char *dst, size_t size) {
    const PullTimes times = {a.lengthMs, a.positionMs, a.state, static_cast<int32_t>(BSP_STATE_STOPPED),
                             static_cast<int32_t>(BSP_STATE_PAUSED)};
    if (const std::optional<size_t> n = formatPullTimes(index, times, paused, stopped, dst, size))
        return *n;
    switch (index) {
    case FIELD_VOLUME:
        // Widened: a volume of 2^30 steps must not overflow.
        return formatCapped(dst, size, "%lld%%", static_cast<long long>(a.volume) * BSP_VOLUME_STEP);
    case FIELD_TITLE:
        return copyCapped(dst, size, bsPlayerTitle(a.path, a.pathSize));
    case FIELD_VERSION:
        return formatBsPlayerVersion(dst, size, static_cast<uint32_t>(a.version));
    default:
        return putNothing(dst, size);
    }
}

bool CJetAudioReplies::take(uintptr_t dwData, const void *data, size_t cbData) {
    if (!data || cbData == 0)
        return false;
    const std::string_view text = textUpToNul(static_cast<const char *>(data), cbData);
    if (dwData == JETAUDIO_TITLE_REPLY)
        copyCapped(title_, text);
    else if (dwData == JETAUDIO_ARTIST_REPLY)
        copyCapped(artist_, text);
    else
        return false;
    return true;
}

size_t formatJetAudioField(size_t index, const JetAudioAnswers &a, const CJetAudioReplies &replies,
                           std::string_view paused, std::string_view stopped, char *dst, size_t size) {
    const PullTimes times = {a.lengthMs, a.positionMs, a.state, JETAUDIO_STATE_STOPPED, JETAUDIO_STATE_PAUSED};
    if (const std::optional<size_t> n = formatPullTimes(index, times, paused, stopped, dst, size))
        return *n;
    switch (index) {
    case FIELD_VOLUME:
        return formatVolume(dst, size, a.volume);
    case FIELD_TITLE: {
        const std::string_view artist = replies.artist(), title = replies.title();
        return formatCapped(dst, size, "%.*s - %.*s", static_cast<int>(artist.size()), artist.data(),
                            static_cast<int>(title.size()), title.data());
    }
    case FIELD_PLAYLIST_LENGTH:
        return formatNumber(dst, size, a.listLength);
    case FIELD_VERSION:
        return formatCapped(dst, size, "jetAudio %d.%d.%d", a.versionMajor, a.versionMinor, a.versionBuild);
    case FIELD_TRACK_NUMBER:
        return formatNumber(dst, size, a.trackNumber);
    default:
        return putNothing(dst, size);
    }
}

bool copyBridgeText(const char *answer, char *dst, size_t size) {
    if (!answer)
        return false;
    copyCapped(dst, size, boundedCString(answer, size ? size - 1 : 0));
    return true;
}
