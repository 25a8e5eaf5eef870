#include "players/media_session_fields.h"

namespace {

// Times from another program are held to about 3000 years of ticks, so that
// no difference or sum of two of them overflows.
constexpr int64_t kMaxTicks = 1000000000000000000;

int64_t held(int64_t ticks) { return ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks; }

// The track's length in ticks, when the timeline has an end past its start.
std::optional<int64_t> lengthTicks(const MediaSessionAnswers &a) {
    const int64_t start = held(a.start.value_or(0));
    if (!a.end || held(*a.end) <= start)
        return std::nullopt;
    return held(*a.end) - start;
}

std::u16string joinTitle(std::u16string_view artist, std::u16string_view title) {
    std::u16string text(artist);
    if (!artist.empty() && !title.empty())
        text += u" - ";
    text += title;
    return text;
}

bool endsWithExe(std::u16string_view name) {
    constexpr std::u16string_view kExe = u".exe";
    if (name.size() < kExe.size())
        return false;
    const std::u16string_view tail = name.substr(name.size() - kExe.size());
    for (size_t i = 0; i < kExe.size(); ++i) {
        const char16_t c = tail[i] >= u'A' && tail[i] <= u'Z' ? static_cast<char16_t>(tail[i] - u'A' + u'a') : tail[i];
        if (c != kExe[i])
            return false;
    }
    return true;
}

std::string_view stateText(std::optional<int32_t> status, std::string_view paused, std::string_view stopped) {
    if (!status)
        return {};
    switch (*status) {
    case MEDIA_PLAYING:
    case MEDIA_CHANGING:
        return {};
    case MEDIA_PAUSED:
        return paused.substr(0, STATE_TEXT_MAX);
    default:
        return stopped.substr(0, STATE_TEXT_MAX);
    }
}

} // namespace

std::optional<size_t> chooseMediaSession(bool hasCurrent, const std::vector<int32_t> &listedStatuses) {
    if (hasCurrent)
        return kCurrentMediaSession;
    for (size_t i = 0; i < listedStatuses.size(); ++i)
        if (listedStatuses[i] == MEDIA_PLAYING)
            return i;
    return std::nullopt;
}

std::u16string_view mediaAppName(std::u16string_view appId) {
    std::u16string_view name = appId;
    afterLast(appId, u'!', name);
    std::u16string_view file;
    if (afterLast(name, u'\\', file))
        name = file;
    if (endsWithExe(name))
        name.remove_suffix(4);
    return name;
}

std::optional<int64_t> mediaPositionSeconds(const MediaSessionAnswers &a) {
    if (!a.position)
        return std::nullopt;
    const int64_t start = held(a.start.value_or(0)), position = held(*a.position);
    int64_t ticks = position > start ? position - start : 0;
    // The session tells where the track was when it last reported; a playing
    // track has gone on since.
    const int64_t updated = held(a.lastUpdated), now = held(a.now);
    if (a.status == MEDIA_PLAYING && updated > 0 && now > updated)
        ticks += now - updated;
    const std::optional<int64_t> length = lengthTicks(a);
    if (length && ticks > *length)
        ticks = *length;
    return ticks / MEDIA_TICKS_PER_SECOND;
}

uint16_t applyMediaSessionAnswers(const MediaSessionAnswers &a, std::string_view paused, std::string_view stopped,
                                  WideToAnsi convert, const PlayerFieldBuffers &fields) {
    FieldWriter out(fields);
    out.convert(FIELD_TITLE, joinTitle(a.artist, a.title), convert);
    out.put(FIELD_STATE, stateText(a.status, paused, stopped));
    out.convert(FIELD_VERSION, mediaAppName(a.appId), convert);

    std::optional<int64_t> length = lengthTicks(a);
    if (length)
        *length /= MEDIA_TICKS_PER_SECOND;
    const std::optional<int64_t> position = mediaPositionSeconds(a);
    if (length)
        out.format(FIELD_DURATION, formatTrackTime, *length);
    else
        out.put(FIELD_DURATION, {});
    if (position)
        out.format(FIELD_POSITION, formatTrackTime, *position);
    else
        out.put(FIELD_POSITION, {});
    if (length && position && *length > 0)
        out.format(FIELD_TRACK_BAR, formatTrackBar, trackBarTenth(*position, *length), int64_t{10});
    else
        out.put(FIELD_TRACK_BAR, {});
    return out.written();
}
