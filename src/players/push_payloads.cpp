#include "players/push_payloads.h"

#include <cstring>

namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;

const unsigned char *bytesOf(const void *data, size_t &cbData) {
    if (!data)
        cbData = 0;
    return static_cast<const unsigned char *>(data);
}

// A 32-bit number at offset, when the payload holds all of it.
bool readInt32(const unsigned char *p, size_t cbData, size_t offset, int32_t &value) {
    if (cbData < offset + sizeof value)
        return false;
    std::memcpy(&value, p + offset, sizeof value);
    return true;
}

string_view textAt(const unsigned char *p, size_t cbData, size_t offset, size_t max) {
    const size_t left = cbData - offset;
    return textUpToNul(reinterpret_cast<const char *>(p + offset), left < max ? left : max);
}

string_view stateText(string_view text) { return text.substr(0, STATE_TEXT_MAX); }

void nameIfEmpty(FieldWriter &out, const char *name) {
    if (!out.holds(FIELD_VERSION) && out.text(FIELD_VERSION)[0] == '\0')
        out.put(FIELD_VERSION, name);
}

// Position in seconds; the bar needs a known length.
void putPluginPosition(FieldWriter &out, int32_t seconds, int32_t lengthSeconds) {
    out.format(FIELD_POSITION, formatMinutesTime, int64_t{seconds});
    if (lengthSeconds != 0)
        out.format(FIELD_TRACK_BAR, formatTrackBar, trackBarTenth(seconds, lengthSeconds), int64_t{10});
}

} // namespace

uint16_t applyFoobarTrack(const void *data, size_t cbData, PluginTrack &track, const PlayerFieldBuffers &fields) {
    const unsigned char *p = bytesOf(data, cbData);
    FieldWriter out(fields);
    track.active = true;
    nameIfEmpty(out, FOOBAR_NAME);
    if (cbData > FOOBAR_TITLE_OFFSET)
        out.put(FIELD_TITLE, textAt(p, cbData, FOOBAR_TITLE_OFFSET, FOOBAR_TITLE_SIZE));
    int32_t n;
    if (readInt32(p, cbData, FOOBAR_LENGTH_OFFSET, n)) {
        out.format(FIELD_DURATION, formatMinutesTime, int64_t{n});
        track.lengthSeconds = n;
    }
    if (readInt32(p, cbData, FOOBAR_BITRATE_OFFSET, n))
        out.format(FIELD_BITRATE, formatBitrate, n);
    if (readInt32(p, cbData, FOOBAR_SAMPLE_RATE_OFFSET, n))
        out.format(FIELD_FREQUENCY, formatSampleRate, n / 1000);
    if (readInt32(p, cbData, FOOBAR_CHANNELS_OFFSET, n))
        out.put(FIELD_CHANNELS, n == 1 ? "mono" : "stereo");
    return out.written();
}

namespace {
// The status messages foobar2000's and RadLight's plug-ins share: only their
// state codes and volume scale differ.
struct PluginStatusCodes {
    int32_t playing, paused, stopped;
    int32_t (*volumePercent)(int32_t value);
};

uint16_t applyPluginStatus(uintptr_t wParam, intptr_t lParam, const PluginStatusCodes &codes, string_view paused,
                           string_view stopped, PluginTrack &track, const PlayerFieldBuffers &fields) {
    const unsigned code = wParam & 0xFF;
    const auto value = static_cast<int32_t>(lParam);
    FieldWriter out(fields);
    track.active = true;
    switch (code) {
    case PLUGIN_STATUS_STATE:
        if (value == codes.playing)
            out.put(FIELD_STATE, "");
        else if (value == codes.paused)
            out.put(FIELD_STATE, stateText(paused));
        else if (value == codes.stopped)
            out.put(FIELD_STATE, stateText(stopped));
        break;
    case PLUGIN_STATUS_POSITION:
        putPluginPosition(out, value, track.lengthSeconds);
        break;
    case PLUGIN_STATUS_VOLUME:
        out.format(FIELD_VOLUME, formatVolume, codes.volumePercent(value));
        break;
    case PLUGIN_STATUS_CLOSED:
        track.active = false;
        break;
    }
    return out.written();
}

// foobar2000 sends its volume in hundredths of a decibel, 0 being full.
constexpr PluginStatusCodes kFoobarCodes{FOOBAR_PLAYING, FOOBAR_PAUSED, FOOBAR_STOPPED,
                                         [](int32_t value) { return value / 100 + 100; }};
constexpr PluginStatusCodes kRadLightCodes{RADLIGHT_PLAYING, RADLIGHT_PAUSED, RADLIGHT_STOPPED,
                                           [](int32_t value) { return value; }};
} // namespace

uint16_t applyFoobarStatus(uintptr_t wParam, intptr_t lParam, string_view paused, string_view stopped,
                           PluginTrack &track, const PlayerFieldBuffers &fields) {
    return applyPluginStatus(wParam, lParam, kFoobarCodes, paused, stopped, track, fields);
}

uint16_t applyRadLightTrack(const void *data, size_t cbData, WideToAnsi convert, PluginTrack &track,
                            const PlayerFieldBuffers &fields) {
    const unsigned char *p = bytesOf(data, cbData);
    FieldWriter out(fields);
    track.active = true;
    nameIfEmpty(out, RADLIGHT_NAME);
    if (cbData > RADLIGHT_PATH_OFFSET) {
        const std::u16string path = utf16FromBytes(p + RADLIGHT_PATH_OFFSET, cbData - RADLIGHT_PATH_OFFSET);
        std::u16string_view file;
        if (afterLast(cutAtLast(std::u16string_view(path), u'.'), u'\\', file))
            out.convert(FIELD_TITLE, file, convert, RADLIGHT_TITLE_SIZE);
    }
    double length;
    if (cbData >= RADLIGHT_LENGTH_OFFSET + sizeof length) {
        std::memcpy(&length, p + RADLIGHT_LENGTH_OFFSET, sizeof length);
        track.lengthSeconds = truncateSeconds(length);
        out.format(FIELD_DURATION, formatMinutesTime, int64_t{track.lengthSeconds});
    }
    return out.written();
}

uint16_t applyRadLightStatus(uintptr_t wParam, intptr_t lParam, string_view paused, string_view stopped,
                             PluginTrack &track, const PlayerFieldBuffers &fields) {
    return applyPluginStatus(wParam, lParam, kRadLightCodes, paused, stopped, track, fields);
}

uint16_t applyTcmpTrack(const void *data, size_t cbData, const PlayerFieldBuffers &fields) {
    static constexpr struct {
        size_t offset;
        PlayerField field;
    } kTexts[] = {
        {TCMP_TITLE_OFFSET, FIELD_TITLE},
        {TCMP_DURATION_OFFSET, FIELD_DURATION},
        {TCMP_PLAYLIST_LENGTH_OFFSET, FIELD_PLAYLIST_LENGTH},
        {TCMP_TRACK_NUMBER_OFFSET, FIELD_TRACK_NUMBER},
        {TCMP_VOLUME_OFFSET, FIELD_VOLUME},
        {TCMP_POSITION_OFFSET, FIELD_POSITION},
        {TCMP_TRACK_BAR_OFFSET, FIELD_TRACK_BAR},
        {TCMP_STATE_OFFSET, FIELD_STATE},
    };
    const unsigned char *p = bytesOf(data, cbData);
    FieldWriter out(fields);
    for (const auto &t : kTexts)
        if (t.offset < cbData)
            out.put(t.field, textAt(p, cbData, t.offset, cbData));
    return out.written();
}

size_t zoomAtomMax(uintptr_t code) {
    switch (code) {
    case ZOOM_TIMELINE:
        return ZOOM_TIMELINE_MAX;
    case ZOOM_FILE:
        return ZOOM_FILE_MAX;
    case ZOOM_TRACK:
        return ZOOM_TRACK_MAX;
    default:
        return 0;
    }
}

namespace {

bool isZoomDelimiter(char c) { return c == ' ' || c == '/'; }

// minutes:seconds as Zoom Player writes them: the number before the first ':'
// and the one after the last. False without a ':'.
bool zoomSeconds(string_view text, int64_t &seconds) {
    const size_t first = text.find(':');
    if (first == npos)
        return false;
    seconds = 60 * int64_t{leadingNumber(text.substr(0, first))} + leadingNumber(text.substr(text.rfind(':') + 1));
    return true;
}

// "1:23 / 4:56": position, and the duration once per new file.
void zoomTimeline(string_view text, ZoomPlayerTrack &track, FieldWriter &out) {
    size_t end = 0;
    while (end < text.size() && !isZoomDelimiter(text[end]))
        ++end;
    const string_view position = text.substr(0, end);
    out.put(FIELD_POSITION, position);
    if (track.newFile) {
        size_t start = end;
        while (start < text.size() && isZoomDelimiter(text[start]))
            ++start;
        size_t stop = start;
        while (stop < text.size() && !isZoomDelimiter(text[stop]))
            ++stop;
        // No duration yet (a cut atom): ask again with the next timeline.
        if (stop > start) {
            const string_view duration = text.substr(start, stop - start);
            out.put(FIELD_DURATION, duration);
            track.newFile = false;
            zoomSeconds(duration, track.lengthSeconds);
        }
    }
    int64_t seconds;
    if (zoomSeconds(position, seconds) && track.lengthSeconds != 0)
        out.format(FIELD_TRACK_BAR, formatTrackBar, trackBarTenth(seconds, track.lengthSeconds), int64_t{10});
}

} // namespace

uint16_t applyZoomPlayerNotify(uintptr_t code, intptr_t value, const char *atom, size_t atomSize,
                               string_view paused, string_view stopped, ZoomPlayerTrack &track,
                               const PlayerFieldBuffers &fields) {
    FieldWriter out(fields);
    if (code == ZOOM_STATE) {
        const auto state = static_cast<int32_t>(value);
        out.put(FIELD_STATE, state == ZOOM_STOPPED ? stateText(stopped)
                             : state == ZOOM_PAUSED ? stateText(paused)
                                                    : string_view());
        return out.written();
    }
    const size_t max = zoomAtomMax(code);
    if (code == ZOOM_FILE)
        track.newFile = true;
    const string_view text = textUpToNul(atom, atom ? (atomSize < max ? atomSize : max) : 0);
    if (text.empty())
        return out.written();
    if (code == ZOOM_TIMELINE) {
        zoomTimeline(text, track, out);
    } else if (code == ZOOM_FILE) {
        string_view file;
        if (afterLast(cutAtLast(text, '.'), '\\', file))
            out.put(FIELD_TITLE, file);
    } else if (code == ZOOM_TRACK) {
        const size_t slash = text.find('/');
        out.put(FIELD_TRACK_NUMBER, text.substr(0, slash));
        if (slash != npos) {
            const string_view rest = text.substr(slash + 1);
            out.put(FIELD_PLAYLIST_LENGTH, rest.substr(0, rest.find('/')));
        }
    }
    return out.written();
}
