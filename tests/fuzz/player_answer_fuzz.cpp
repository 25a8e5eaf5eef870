// libFuzzer harness: the numbers and texts players answer to requests and COM
// calls, turned into fields by the pull and COM readers.
#include "player_fuzz_fields.h"
#include "players/com_fields.h"
#include "players/message_fields.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::u16string takeWide(FuzzedDataProvider &in) {
    const auto bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 600));
    std::u16string text(bytes.size() / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
}

template <typename T> std::optional<T> maybe(FuzzedDataProvider &in) {
    if (!in.ConsumeBool())
        return std::nullopt;
    return in.ConsumeIntegral<T>();
}

std::optional<double> maybeDouble(FuzzedDataProvider &in) {
    if (!in.ConsumeBool())
        return std::nullopt;
    double d;
    const auto bytes = in.ConsumeBytes<uint8_t>(sizeof d);
    if (bytes.size() < sizeof d)
        return 0.0;
    std::memcpy(&d, bytes.data(), sizeof d);
    return d;
}

// Pull fields go into a block of exactly the size given.
void checkPull(size_t (*format)(size_t, FuzzedDataProvider &, char *, size_t), size_t index, FuzzedDataProvider &in) {
    const size_t size = in.ConsumeIntegralInRange<size_t>(0, FIELD_SIZE);
    auto out = std::make_unique<char[]>(size ? size : 1);
    const size_t n = format(index, in, out.get(), size);
    if (size == 0 ? n != 0 : n >= size || std::strlen(out.get()) != n)
        std::abort();
}

size_t bsPlayer(size_t index, FuzzedDataProvider &in, char *out, size_t size) {
    BsPlayerAnswers a{};
    a.version = in.ConsumeIntegral<int32_t>();
    a.lengthMs = in.ConsumeIntegral<int32_t>();
    a.positionMs = in.ConsumeIntegral<int32_t>();
    a.state = in.ConsumeIntegral<int32_t>();
    a.volume = in.ConsumeIntegral<int32_t>();
    const auto path = in.ConsumeBytes<char>(in.ConsumeIntegralInRange<size_t>(0, BSP_FILENAME_SIZE));
    a.path = path.empty() ? nullptr : path.data();
    a.pathSize = path.size();
    return formatBsPlayerField(index, a, "paused", "stopped", out, size);
}

size_t jetAudio(size_t index, FuzzedDataProvider &in, char *out, size_t size) {
    JetAudioAnswers a{};
    a.state = in.ConsumeIntegral<int32_t>();
    a.listLength = in.ConsumeIntegral<int32_t>();
    a.trackNumber = in.ConsumeIntegral<int32_t>();
    a.positionMs = in.ConsumeIntegral<int32_t>();
    a.lengthMs = in.ConsumeIntegral<int32_t>();
    a.volume = in.ConsumeIntegral<int32_t>();
    a.versionMajor = in.ConsumeIntegral<int32_t>();
    a.versionMinor = in.ConsumeIntegral<int32_t>();
    a.versionBuild = in.ConsumeIntegral<int32_t>();
    CJetAudioReplies replies;
    const auto title = in.ConsumeBytes<char>(in.ConsumeIntegralInRange<size_t>(0, 400));
    const auto artist = in.ConsumeBytes<char>(in.ConsumeIntegralInRange<size_t>(0, 400));
    replies.take(JETAUDIO_TITLE_REPLY, title.empty() ? nullptr : title.data(), title.size());
    replies.take(JETAUDIO_ARTIST_REPLY, artist.empty() ? nullptr : artist.data(), artist.size());
    return formatJetAudioField(index, a, replies, "paused", "stopped", out, size);
}

// The bridge hands out C strings: terminated, of any length.
size_t bridge(size_t, FuzzedDataProvider &in, char *out, size_t size) {
    std::vector<char> answer = in.ConsumeBytes<char>(in.ConsumeIntegralInRange<size_t>(0, 400));
    answer.push_back('\0');
    if (!copyBridgeText(in.ConsumeBool() ? answer.data() : nullptr, out, size) || size == 0)
        return 0;
    return std::strlen(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    const size_t index = in.ConsumeIntegralInRange<size_t>(0, PLAYER_FIELD_COUNT);
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        checkPull(bsPlayer, index, in);
        break;
    case 1:
        checkPull(jetAudio, index, in);
        break;
    case 2:
        checkPull(bridge, index, in);
        break;
    case 3: {
        ITunesAnswers a;
        const std::u16string length = takeWide(in), artist = takeWide(in), name = takeWide(in),
                             stream = takeWide(in), version = takeWide(in);
        a.hasTrack = in.ConsumeBool();
        a.lengthText = length;
        a.artist = artist;
        a.name = name;
        a.streamTitle = stream;
        a.version = version;
        a.position = maybe<int32_t>(in);
        a.state = maybe<int32_t>(in);
        a.volume = maybe<int32_t>(in);
        a.bitrate = maybe<int32_t>(in);
        a.sampleRateHz = maybe<int32_t>(in);
        a.playlistCount = maybe<int32_t>(in);
        a.trackNumber = maybe<int32_t>(in);
        a.duration = maybe<int32_t>(in);
        a.barPosition = maybe<int32_t>(in);
        FuzzFields fields(ITUNES_VERSION_SIZE);
        fields.snapshot();
        fields.check(applyITunesAnswers(a, "paused", wideToAsciiFallback, fields.view()));
        break;
    }
    case 4: {
        JukeAnswers a;
        const std::u16string fileName = takeWide(in), status = takeWide(in), version = takeWide(in);
        a.fileName = fileName;
        if (in.ConsumeBool())
            a.status = status;
        a.position = maybeDouble(in);
        a.duration = maybeDouble(in);
        a.count = maybe<int32_t>(in);
        FuzzFields fields(JUKE_VERSION_SIZE);
        fields.snapshot();
        fields.check(applyJukeAnswers(a, wideToAsciiFallback, fields.view()));
        char versionText[JUKE_VERSION_SIZE];
        if (formatJukeVersion(versionText, sizeof versionText, version, wideToAsciiFallback) >= sizeof versionText)
            std::abort();
        break;
    }
    case 5: {
        YmeAnswers a;
        const std::u16string artist = takeWide(in), title = takeWide(in), bitrate = takeWide(in),
                             sampleRate = takeWide(in);
        a.lengthMs = maybe<int32_t>(in);
        a.positionMs = maybe<int32_t>(in);
        a.paused = maybe<int16_t>(in);
        a.playing = maybe<int16_t>(in);
        a.volume = maybe<int32_t>(in);
        a.artist = artist;
        a.title = title;
        a.bitrate = bitrate;
        a.sampleRate = sampleRate;
        FuzzFields fields(YME_VERSION_SIZE);
        fields.snapshot();
        const uint16_t written = applyYmeAnswers(a, "paused", "stopped", wideToAsciiFallback, fields.view());
        if (written & 1u << FIELD_VERSION)
            std::abort();
        fields.check(written);
        break;
    }
    }
    return 0;
}
