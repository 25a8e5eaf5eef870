#include "players/media_session_fields.h"

namespace {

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
    const int64_t start = a.start.value_or(0);
    int64_t ticks = *a.position > start ? *a.position - start : 0;
    // The session tells where the track was when it last reported; a playing
    // track has gone on since.
    if (a.status == MEDIA_PLAYING && a.lastUpdated > 0 && a.now > a.lastUpdated)
        ticks += a.now - a.lastUpdated;
    if (a.end && *a.end > start && ticks > *a.end - start)
        ticks = *a.end - start;
    return ticks / MEDIA_TICKS_PER_SECOND;
}

uint16_t applyMediaSessionAnswers(const MediaSessionAnswers &a, std::string_view paused, std::string_view stopped,
                                  WideToAnsi convert, const PlayerFieldBuffers &fields) {
    FieldWriter out(fields);
    out.convert(FIELD_TITLE, joinTitle(a.artist, a.title), convert);
    out.put(FIELD_STATE, stateText(a.status, paused, stopped));
    out.convert(FIELD_VERSION, mediaAppName(a.appId), convert);

    const int64_t start = a.start.value_or(0);
    const std::optional<int64_t> length =
        a.end && *a.end > start ? std::optional<int64_t>((*a.end - start) / MEDIA_TICKS_PER_SECOND) : std::nullopt;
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
