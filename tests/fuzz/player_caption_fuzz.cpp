// libFuzzer harness: window captions are whatever the player, or any program
// that borrows its window class, chooses to show.
#include "player_fuzz_fields.h"
#include "players/caption_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool inside(std::string_view part, const char *data, size_t size) {
    return part.empty() || (part.data() >= data && part.data() + part.size() <= data + size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto *caption = reinterpret_cast<const char *>(data);
    for (const auto &player : CAPTION_PLAYERS) {
        const CaptionFields f = readCaption(player.rule, caption, size);
        for (const auto &part : {f.title, f.duration, f.trackNumber})
            if (part && (!inside(*part, caption, size) || part->size() >= CAPTION_READ_SIZE))
                std::abort();

        FuzzFields fields(player.versionSize);
        fields.snapshot();
        const uint16_t written = applyCaption(player.rule, caption, size, fields.view());
        if (written & ~(1u << FIELD_TITLE | 1u << FIELD_DURATION | 1u << FIELD_TRACK_NUMBER))
            std::abort();
        fields.check(written);
    }
    return 0;
}
