// libFuzzer harness: what player plug-ins and Zoom Player push to the main
// window (WM_COPYDATA payloads, status messages, atom texts), in any order
// against the state the readers keep between messages.
#include "player_fuzz_fields.h"
#include "players/message_fields.h"
#include "players/push_payloads.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A payload in a block of its own, exactly its size.
std::vector<uint8_t> takePayload(FuzzedDataProvider &in) {
    return in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 400));
}

const uint8_t *dataOf(const std::vector<uint8_t> &payload) { return payload.empty() ? nullptr : payload.data(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    FuzzFields fields(FOOBAR_VERSION_SIZE);
    PluginTrack plugin;
    ZoomPlayerTrack zoom;
    CJetAudioReplies replies;
    static const uintptr_t zoomCodes[] = {ZOOM_STATE, ZOOM_TIMELINE, ZOOM_FILE, ZOOM_TRACK};
    while (in.remaining_bytes() > 0) {
        fields.snapshot();
        uint16_t written = 0;
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0: {
            const auto payload = takePayload(in);
            written = applyFoobarTrack(dataOf(payload), payload.size(), plugin, fields.view());
            break;
        }
        case 1: {
            const auto payload = takePayload(in);
            written = applyRadLightTrack(dataOf(payload), payload.size(), wideToAsciiFallback, plugin, fields.view());
            break;
        }
        case 2: {
            const auto payload = takePayload(in);
            written = applyTcmpTrack(dataOf(payload), payload.size(), fields.view());
            break;
        }
        case 3: {
            const auto wParam = in.ConsumeIntegral<uint32_t>();
            const auto lParam = in.ConsumeIntegral<int32_t>();
            written = applyFoobarStatus(wParam, lParam, "paused", "stopped", plugin, fields.view());
            break;
        }
        case 4: {
            const auto wParam = in.ConsumeIntegral<uint32_t>();
            const auto lParam = in.ConsumeIntegral<int32_t>();
            written = applyRadLightStatus(wParam, lParam, "paused", "stopped", plugin, fields.view());
            break;
        }
        case 5: {
            const uintptr_t code = in.ConsumeBool() ? in.PickValueInArray(zoomCodes) : in.ConsumeIntegral<uint32_t>();
            const auto value = in.ConsumeIntegral<int32_t>();
            const auto atom = takePayload(in);
            written = applyZoomPlayerNotify(code, value, reinterpret_cast<const char *>(dataOf(atom)), atom.size(),
                                            "paused", "stopped", zoom, fields.view());
            break;
        }
        case 6: {
            const uintptr_t code = in.ConsumeBool() ? JETAUDIO_TITLE_REPLY + in.ConsumeBool() : in.ConsumeIntegral<uint32_t>();
            const auto payload = takePayload(in);
            replies.take(code, dataOf(payload), payload.size());
            if (replies.title().size() >= JETAUDIO_TITLE_SIZE || replies.artist().size() >= JETAUDIO_ARTIST_SIZE)
                std::abort();
            break;
        }
        case 7: {
            const auto payload = takePayload(in);
            const std::string_view title = bsPlayerTitle(reinterpret_cast<const char *>(dataOf(payload)), payload.size());
            if (title.size() > payload.size())
                std::abort();
            break;
        }
        }
        fields.check(written);
    }
    return 0;
}
