// libFuzzer harness: what the media session says of its sessions, from the
// choice of one to the fields made of its texts and times.
#include "player_fuzz_fields.h"
#include "players/media_session_fields.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool hasCurrent = in.ConsumeBool();
    std::vector<int32_t> statuses(in.ConsumeIntegralInRange<size_t>(0, 8));
    for (int32_t &s : statuses)
        s = in.ConsumeIntegral<int32_t>();
    const std::optional<size_t> chosen = chooseMediaSession(hasCurrent, statuses);
    if (chosen && *chosen != kCurrentMediaSession && *chosen >= statuses.size())
        std::abort();

    MediaSessionAnswers a;
    a.status = maybe<int32_t>(in);
    a.appId = takeWide(in);
    a.title = takeWide(in);
    a.artist = takeWide(in);
    a.album = takeWide(in);
    a.start = maybe<int64_t>(in);
    a.end = maybe<int64_t>(in);
    a.position = maybe<int64_t>(in);
    a.lastUpdated = in.ConsumeIntegral<int64_t>();
    a.now = in.ConsumeIntegral<int64_t>();
    const std::u16string_view name = mediaAppName(a.appId);
    if (name.size() > a.appId.size())
        std::abort();
    FuzzFields fields(MEDIA_SESSION_VERSION_SIZE);
    fields.snapshot();
    fields.check(applyMediaSessionAnswers(a, "paused", "stopped", wideToAsciiFallback, fields.view()));
    return 0;
}
