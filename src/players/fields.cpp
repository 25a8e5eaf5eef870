#include "players/fields.h"

#include "base/text.h"

#include <cstring>

size_t formatTrackTime(char *dst, size_t size, int64_t seconds) {
    const long long s = seconds;
    if (s < 3600)
        return formatCapped(dst, size, "%lld:%02lld", s / 60, s % 60);
    return formatCapped(dst, size, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
}

size_t formatHoursTime(char *dst, size_t size, int64_t seconds) {
    const long long s = seconds;
    return formatCapped(dst, size, "%lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
}

size_t formatMinutesTime(char *dst, size_t size, int64_t seconds) {
    const long long s = seconds;
    return formatCapped(dst, size, "%lld:%02lld", s / 60, s % 60);
}

size_t formatPaddedMinutesTime(char *dst, size_t size, int64_t seconds) {
    const long long s = seconds;
    return formatCapped(dst, size, "%02lld:%02lld", s / 60, s % 60);
}

int64_t trackBarTenth(int64_t position, int64_t duration) { return 10 * position / duration; }

size_t formatTrackBar(char *dst, size_t size, int64_t tenth, int64_t lastTenth) {
    char bar[] = "[----------]";
    if (tenth >= 0 && tenth <= lastTenth && tenth <= 10)
        bar[tenth + 1] = '|';
    return copyCapped(dst, size, bar);
}

std::string_view playStateText(int32_t state, std::string_view paused, std::string_view stopped) {
    if (state == 1)
        return {};
    const std::string_view text = state == 3 ? paused : stopped;
    return text.substr(0, STATE_TEXT_MAX);
}

std::string_view textUpToNul(const char *bytes, size_t n) {
    if (n == 0)
        return {};
    const auto *nul = static_cast<const char *>(std::memchr(bytes, '\0', n));
    return std::string_view(bytes, nul ? static_cast<size_t>(nul - bytes) : n);
}

bool isBufferingTitle(std::string_view title) {
    return title.find("Prebuffering : ") != std::string_view::npos ||
           title.find("[Buffer: ") != std::string_view::npos;
}

const char *channelsText(int32_t channels) { return channels & 1 ? "mono" : "stereo"; }

size_t formatBitrate(char *dst, size_t size, int32_t kbps) {
    return formatCapped(dst, size, "%dkbps", kbps);
}

size_t formatSampleRate(char *dst, size_t size, int32_t kHz) {
    return formatCapped(dst, size, "%dkHz", kHz);
}

size_t formatVolume(char *dst, size_t size, int32_t percent) {
    return formatCapped(dst, size, "%d%%", percent);
}

size_t formatNumber(char *dst, size_t size, int64_t n) {
    return formatCapped(dst, size, "%lld", static_cast<long long>(n));
}

size_t formatWinampVersion(char *dst, size_t size, int32_t version) {
    return formatCapped(dst, size, "Winamp %x.%02x", static_cast<unsigned>(version >> 12),
                        static_cast<unsigned>(version & 0xFF));
}

size_t formatQcdVersion(char *dst, size_t size, int32_t version) {
    return formatCapped(dst, size, "QCD %d.%02d", version >> 16,
                        static_cast<int>(static_cast<int16_t>(version & 0xFFFF)));
}

std::string_view CWinampTrack::title(std::string_view text) {
    if (isBufferingTitle(text))
        return BUFFERING_TITLE;
    if (text != lastTitle_) {
        bitrateSample_ = 0;
        lastTitle_.assign(text);
    }
    return text;
}

bool CWinampTrack::takeBitrate(int32_t kbps) {
    if (bitrateSample_ == 1)
        return false;
    if (bitrateSample_ == 0)
        bitrateSample_ = static_cast<int16_t>(kbps);
    if (bitrateSample_ == kbps)
        return true;
    bitrateSample_ = 1;
    return false;
}

namespace {

void put(const PlayerFieldBuffers &fields, size_t k, std::string_view text) {
    if (fields.text[k])
        copyCapped(fields.text[k], fields.size[k], text);
}

template <typename Format, typename Value>
void formatField(const PlayerFieldBuffers &fields, size_t k, Format fn, Value value) {
    if (fields.text[k])
        fn(fields.text[k], fields.size[k], value);
}

// Length in seconds, position in milliseconds: the tenth is position / (length x 100).
void putTrackBar(const PlayerFieldBuffers &fields, int32_t lengthSeconds, int32_t positionMs) {
    if (fields.text[FIELD_TRACK_BAR])
        formatTrackBar(fields.text[FIELD_TRACK_BAR], fields.size[FIELD_TRACK_BAR],
                       int64_t{positionMs} / (int64_t{lengthSeconds} * 100));
}

} // namespace

void applyWinampAnswers(const WinampAnswers &a, std::string_view paused, std::string_view stopped,
                        CWinampTrack &track, const PlayerFieldBuffers &fields) {
    if (a.duration == -1)
        put(fields, FIELD_DURATION, "");
    else
        formatField(fields, FIELD_DURATION, formatTrackTime, a.duration);
    if (a.positionMs != -1)
        formatField(fields, FIELD_POSITION, formatTrackTime, a.positionMs / 1000);
    put(fields, FIELD_STATE, playStateText(a.state, paused, stopped));
    // A failed read leaves the title, and what depends on it, as it was.
    if (a.titleRead) {
        const size_t n = a.titleSize < WINAMP_TITLE_READ ? a.titleSize : WINAMP_TITLE_READ;
        put(fields, FIELD_TITLE, track.title(textUpToNul(a.titleBytes, n)));
    }
    // A bitrate field that is held (never asked for) leaves the sample alone too.
    if (fields.text[FIELD_BITRATE] && track.takeBitrate(a.bitrate))
        formatField(fields, FIELD_BITRATE, formatBitrate, a.bitrate);
    put(fields, FIELD_CHANNELS, channelsText(a.channels));
    formatField(fields, FIELD_FREQUENCY, formatSampleRate, a.sampleRate);
    formatField(fields, FIELD_PLAYLIST_LENGTH, formatNumber, a.playlistLength);
    formatField(fields, FIELD_TRACK_NUMBER, formatNumber, int64_t{a.index} + 1);
    if (a.barLength > 0)
        putTrackBar(fields, a.barLength, a.barPositionMs);
}

void applyQcdAnswers(const QcdAnswers &a, std::string_view paused, std::string_view stopped,
                     const PlayerFieldBuffers &fields) {
    if (a.durationMs != -1)
        formatField(fields, FIELD_DURATION, formatTrackTime, a.durationMs / 1000);
    if (a.positionMs != -1)
        formatField(fields, FIELD_POSITION, formatTrackTime, a.positionMs / 1000);
    put(fields, FIELD_STATE, playStateText(a.state, paused, stopped));
    std::string_view title;
    if (a.titleRead) {
        const size_t n = a.titleSize < QCD_TITLE_READ ? a.titleSize : QCD_TITLE_READ;
        title = textUpToNul(a.titleBytes, n);
        if (isBufferingTitle(title))
            title = BUFFERING_TITLE;
    }
    put(fields, FIELD_TITLE, title);
    put(fields, FIELD_CHANNELS, channelsText(a.channels));
    formatField(fields, FIELD_FREQUENCY, formatSampleRate, a.sampleRateHz / 1000);
    formatField(fields, FIELD_PLAYLIST_LENGTH, formatNumber, a.playlistLength);
    formatField(fields, FIELD_VERSION, formatQcdVersion, a.version);
    formatField(fields, FIELD_TRACK_NUMBER, formatNumber, int64_t{a.index} + 1);
    if (a.barLength != 0)
        putTrackBar(fields, a.barLength, a.barPositionMs);
}
