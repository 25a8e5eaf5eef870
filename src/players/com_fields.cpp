#include "players/com_fields.h"

#include "base/unicode_text.h"

#include <string>

namespace {

// "artist - name", or the one of them there is.
std::u16string joinTitle(std::u16string_view artist, std::u16string_view name) {
    std::u16string text(artist);
    if (!artist.empty() && !name.empty())
        text += u" - ";
    text += name;
    return text;
}

std::string_view stateText(std::string_view text) { return text.substr(0, STATE_TEXT_MAX); }

} // namespace

uint16_t applyITunesAnswers(const ITunesAnswers &a, std::string_view paused, WideToAnsi convert, const PlayerFieldBuffers &fields) {
    FieldWriter out(fields);
    bool barDrawn = false;
    if (a.hasTrack) {
        if (!a.lengthText.empty())
            out.convert(FIELD_DURATION, a.lengthText, convert);
        if (a.position)
            out.format(FIELD_POSITION, formatTrackTime, int64_t{*a.position});
        if (a.state)
            out.put(FIELD_STATE, *a.state == 0 ? stateText(paused) : std::string_view());
        if (a.volume)
            out.format(FIELD_VOLUME, formatVolume, *a.volume);
        const std::u16string title =
            a.streamTitle.empty() ? joinTitle(a.artist, a.name) : u" " + std::u16string(a.streamTitle);
        if (!title.empty())
            out.convert(FIELD_TITLE, title, convert);
        if (a.bitrate)
            out.format(FIELD_BITRATE, formatBitrate, *a.bitrate);
        if (a.sampleRateHz)
            out.format(FIELD_FREQUENCY, formatSampleRate, *a.sampleRateHz / 1000);
        if (a.playlistCount)
            out.format(FIELD_PLAYLIST_LENGTH, formatNumber, int64_t{*a.playlistCount});
        if (!a.version.empty())
            out.convert(FIELD_VERSION, u"iTunes " + std::u16string(a.version), convert);
        if (a.trackNumber)
            out.format(FIELD_TRACK_NUMBER, formatNumber, int64_t{*a.trackNumber});
        if (a.duration && a.barPosition && *a.duration != 0 && *a.barPosition != 0) {
            out.format(FIELD_TRACK_BAR, formatTrackBar, trackBarTenth(*a.barPosition, *a.duration), int64_t{10});
            barDrawn = true;
        }
    }
    if (!barDrawn)
        out.put(FIELD_TRACK_BAR, ITUNES_NO_TRACK_BAR);
    return out.written();
}

std::string_view jukeStateText(std::u16string_view status) {
    if (status.size() >= 2 && status[1] == u'A')
        return JUKE_PAUSED;
    if (status.size() >= 2 && status[1] == u'T')
        return JUKE_STOPPED;
    return {};
}

size_t formatJukeVersion(char *dst, size_t size, std::u16string_view version, WideToAnsi convert) {
    return convert(u"Juke " + std::u16string(version.substr(0, JUKE_VERSION_MAX)), dst, size);
}

uint16_t applyJukeAnswers(const JukeAnswers &a, WideToAnsi convert, const PlayerFieldBuffers &fields) {
    FieldWriter out(fields);
    char path[FIELD_SIZE];
    convert(a.fileName, path, sizeof path);
    std::string_view file;
    if (afterLast(std::string_view(path), '\\', file)) {
        out.put(FIELD_TITLE, cutAtLast(file, '.'));
        // The same steps over the name as Juke gave it.
        std::u16string_view wideFile;
        if (afterLast(cutUtf16(a.fileName, sizeof path - 1), u'\\', wideFile))
            out.keepWide(FIELD_TITLE, cutAtLast(wideFile, u'.'));
    }
    if (a.status)
        out.put(FIELD_STATE, jukeStateText(*a.status));
    const std::optional<int32_t> position =
        a.position ? std::optional<int32_t>(truncateSeconds(*a.position)) : std::nullopt;
    if (position)
        out.format(FIELD_POSITION, formatTrackTime, int64_t{*position});
    if (a.duration) {
        const int32_t duration = truncateSeconds(*a.duration);
        if (duration != 0 && position)
            out.format(FIELD_TRACK_BAR, formatTrackBar, trackBarTenth(*position, duration), int64_t{10});
        out.format(FIELD_DURATION, formatTrackTime, int64_t{duration});
    }
    if (a.count)
        out.format(FIELD_PLAYLIST_LENGTH, formatNumber, int64_t{*a.count});
    return out.written();
}

uint16_t applyYmeAnswers(const YmeAnswers &a, std::string_view paused, std::string_view stopped,
                         WideToAnsi convert, const PlayerFieldBuffers &fields) {
    FieldWriter out(fields);
    if (a.lengthMs)
        out.format(FIELD_DURATION, formatPaddedMinutesTime, int64_t{*a.lengthMs / 1000});
    if (a.positionMs) {
        out.format(FIELD_POSITION, formatPaddedMinutesTime, int64_t{*a.positionMs / 1000});
        // In whole seconds: a track shorter than one second has no bar.
        const int32_t length = a.lengthMs ? *a.lengthMs / 1000 : 0;
        if (length != 0 && *a.positionMs != 0)
            out.format(FIELD_TRACK_BAR, formatTrackBar, trackBarTenth(*a.positionMs / 1000, length), int64_t{10});
    }
    if (a.paused && *a.paused != 0)
        out.put(FIELD_STATE, stateText(paused));
    else if (a.paused && a.playing)
        out.put(FIELD_STATE, *a.playing == 0 ? stateText(stopped) : std::string_view());
    if (a.volume)
        out.format(FIELD_VOLUME, formatVolume, static_cast<int32_t>(int64_t{*a.volume} * 100 / YME_VOLUME_MAX));
    const std::u16string title = joinTitle(a.artist, a.title);
    if (!title.empty())
        out.convert(FIELD_TITLE, title, convert);
    if (!a.bitrate.empty())
        out.convert(FIELD_BITRATE, a.bitrate.substr(0, YME_TEXT_MAX), convert);
    if (!a.sampleRate.empty())
        out.convert(FIELD_FREQUENCY, a.sampleRate.substr(0, YME_TEXT_MAX), convert);
    return out.written();
}
