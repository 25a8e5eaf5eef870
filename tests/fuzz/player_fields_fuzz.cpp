// libFuzzer harness: the numbers and title bytes Winamp and QCD answer, and
// the shared text steps of every reader, formatted into fixed field buffers.
#include "player_fuzz_fields.h"
#include "players/fields.h"
#include "players/player_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned kAllFields = (1u << PLAYER_FIELD_COUNT) - 1;

unsigned bit(size_t k) { return 1u << k; }

// Some buffers null (held): the readers that never ask for a field pass it so.
PlayerFieldBuffers holdSome(const PlayerFieldBuffers &fields, unsigned held) {
    PlayerFieldBuffers view = fields;
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        if (held & bit(k))
            view.text[k] = nullptr;
    return view;
}

// A formatter writes into a block of exactly size bytes.
template <typename Value>
std::string formatInto(size_t (*fn)(char *, size_t, Value), size_t size, Value value) {
    auto out = std::make_unique<char[]>(size ? size : 1);
    const size_t n = fn(out.get(), size, value);
    if (size == 0 ? n != 0 : n >= size || std::strlen(out.get()) != n)
        std::abort();
    return size ? std::string(out.get(), n) : std::string();
}

// Seconds back from "m:ss", "h:mm:ss" or "mm:ss".
int64_t secondsOf(const std::string &text) {
    int64_t total = 0, part = 0;
    for (char c : text) {
        if (c == ':') {
            total = total * 60 + part;
            part = 0;
        } else {
            part = part * 10 + (c - '0');
        }
    }
    return total * 60 + part;
}

void checkTimes(FuzzedDataProvider &in) {
    const auto seconds = in.ConsumeIntegral<int64_t>();
    const size_t size = in.ConsumeIntegralInRange<size_t>(0, 40);
    const std::string texts[] = {formatInto(formatTrackTime, size, seconds),
                                 formatInto(formatHoursTime, size, seconds),
                                 formatInto(formatMinutesTime, size, seconds),
                                 formatInto(formatPaddedMinutesTime, size, seconds)};
    // Whole times read back as the seconds they show.
    if (size == 40 && seconds >= 0)
        for (const auto &text : texts)
            if (secondsOf(text) != seconds)
                std::abort();
    formatInto(formatBitrate, size, in.ConsumeIntegral<int32_t>());
    formatInto(formatSampleRate, size, in.ConsumeIntegral<int32_t>());
    formatInto(formatVolume, size, in.ConsumeIntegral<int32_t>());
    formatInto(formatNumber, size, in.ConsumeIntegral<int64_t>());
    formatInto(formatWinampVersion, size, in.ConsumeIntegral<int32_t>());
    formatInto(formatQcdVersion, size, in.ConsumeIntegral<int32_t>());

    const auto tenth = in.ConsumeIntegral<int64_t>();
    const auto last = in.ConsumeIntegral<int64_t>();
    auto bar = std::make_unique<char[]>(size ? size : 1);
    const size_t n = formatTrackBar(bar.get(), size, tenth, last);
    const size_t marks = size ? static_cast<size_t>(std::count(bar.get(), bar.get() + n, '|')) : 0;
    if (size > 12 && (n != 12 || marks != (tenth >= 0 && tenth <= last && tenth <= 10)))
        std::abort();
}

void checkTexts(FuzzedDataProvider &in) {
    const std::string text = in.ConsumeRandomLengthString(300);
    const int32_t number = leadingNumber(text);
    // As atoi reads it, held to 32 bits.
    const long long wide = std::strtoll(text.c_str(), nullptr, 10);
    if (number != (wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : wide))
        std::abort();
    if (leadingNumber(std::to_string(number)) != number)
        std::abort();

    double d;
    const auto raw = in.ConsumeBytes<uint8_t>(sizeof d);
    if (raw.size() == sizeof d) {
        std::memcpy(&d, raw.data(), sizeof d);
        const int32_t s = truncateSeconds(d);
        if (std::isnan(d) ? s != 0 : d > -2147483649.0 && d < 2147483648.0 && s != static_cast<int32_t>(std::trunc(d)))
            std::abort();
    }

    const auto bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 300));
    const std::u16string units = utf16FromBytes(bytes.data(), bytes.size());
    if (units.size() > bytes.size() / 2 || units.find(u'\0') != std::u16string::npos ||
        (!units.empty() && std::memcmp(units.data(), bytes.data(), units.size() * 2) != 0))
        std::abort();
    const size_t cap = in.ConsumeIntegralInRange<size_t>(0, 300);
    auto ansi = std::make_unique<char[]>(cap ? cap : 1);
    const size_t n = wideToAsciiFallback(units, ansi.get(), cap);
    if (cap ? n >= cap || std::strlen(ansi.get()) != n || n != std::min(units.size(), cap - 1) : n != 0)
        std::abort();

    const size_t max = in.ConsumeIntegralInRange<size_t>(0, 300);
    const std::string_view c = boundedCString(text.c_str(), max);
    if (c.size() > max || c.find('\0') != std::string_view::npos || c != std::string_view(text).substr(0, c.size()))
        std::abort();
    const std::string_view nul = textUpToNul(text.data(), text.size());
    if (nul.find('\0') != std::string_view::npos || nul != std::string_view(text).substr(0, nul.size()))
        std::abort();
}

// Title bytes as read from the player's memory, in a block of their own.
std::vector<char> takeTitle(FuzzedDataProvider &in, size_t max) {
    return in.ConsumeBytes<char>(in.ConsumeIntegralInRange<size_t>(0, max + 20));
}

void checkWinamp(FuzzedDataProvider &in, CWinampTrack &track) {
    WinampAnswers a{};
    a.duration = in.ConsumeIntegral<int32_t>();
    a.positionMs = in.ConsumeBool() ? -1 : in.ConsumeIntegral<int32_t>();
    a.state = in.ConsumeIntegralInRange<int32_t>(0, 4);
    a.titleRead = in.ConsumeBool();
    const auto title = takeTitle(in, WINAMP_TITLE_READ);
    a.titleBytes = title.data();
    a.titleSize = title.size();
    a.bitrate = in.ConsumeIntegral<int32_t>();
    a.channels = in.ConsumeIntegral<int32_t>();
    a.sampleRate = in.ConsumeIntegral<int32_t>();
    a.playlistLength = in.ConsumeIntegral<int32_t>();
    a.index = in.ConsumeIntegral<int32_t>();
    a.barLength = in.ConsumeIntegral<int32_t>();
    a.barPositionMs = in.ConsumeIntegral<int32_t>();
    const unsigned held = in.ConsumeIntegral<uint16_t>() & kAllFields;

    FuzzFields fields(WINAMP_VERSION_SIZE);
    fields.snapshot();
    applyWinampAnswers(a, "paused", "stopped", track, holdSome(fields.view(), held));
    unsigned written = kAllFields & ~(bit(FIELD_VOLUME) | bit(FIELD_VERSION)) & ~held;
    if (a.positionMs == -1)
        written &= ~bit(FIELD_POSITION);
    if (!a.titleRead)
        written &= ~bit(FIELD_TITLE);
    if (a.barLength <= 0)
        written &= ~bit(FIELD_TRACK_BAR);
    fields.check(written);
    if (written & bit(FIELD_TITLE)) {
        const std::string_view read = textUpToNul(title.data(), std::min(title.size(), WINAMP_TITLE_READ));
        const std::string_view want = isBufferingTitle(read) ? BUFFERING_TITLE : read;
        if (fields.view().text[FIELD_TITLE] != want)
            std::abort();
    }
}

void checkQcd(FuzzedDataProvider &in) {
    QcdAnswers a{};
    a.durationMs = in.ConsumeBool() ? -1 : in.ConsumeIntegral<int32_t>();
    a.positionMs = in.ConsumeBool() ? -1 : in.ConsumeIntegral<int32_t>();
    a.state = in.ConsumeIntegralInRange<int32_t>(0, 4);
    a.titleRead = in.ConsumeBool();
    const auto title = takeTitle(in, QCD_TITLE_READ);
    a.titleBytes = title.data();
    a.titleSize = title.size();
    a.channels = in.ConsumeIntegral<int32_t>();
    a.sampleRateHz = in.ConsumeIntegral<int32_t>();
    a.playlistLength = in.ConsumeIntegral<int32_t>();
    a.version = in.ConsumeIntegral<int32_t>();
    a.index = in.ConsumeIntegral<int32_t>();
    a.barLength = in.ConsumeIntegral<int32_t>();
    a.barPositionMs = in.ConsumeIntegral<int32_t>();
    const unsigned held = in.ConsumeIntegral<uint16_t>() & kAllFields;

    FuzzFields fields(QCD_VERSION_SIZE);
    fields.snapshot();
    applyQcdAnswers(a, "paused", "stopped", holdSome(fields.view(), held));
    unsigned written = kAllFields & ~(bit(FIELD_VOLUME) | bit(FIELD_BITRATE)) & ~held;
    if (a.durationMs == -1)
        written &= ~bit(FIELD_DURATION);
    if (a.positionMs == -1)
        written &= ~bit(FIELD_POSITION);
    if (a.barLength == 0)
        written &= ~bit(FIELD_TRACK_BAR);
    fields.check(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    CWinampTrack track;
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            checkTimes(in);
            break;
        case 1:
            checkTexts(in);
            break;
        case 2:
            checkWinamp(in, track);
            break;
        case 3:
            checkQcd(in);
            break;
        }
    }
    return 0;
}
