// libFuzzer harness: "skin.qsk" comes from skin folders anyone can hand out.
#include "ui/skin_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const SkinFile skin = parseSkinFile(input);
    if (skin.font && skin.font->face.size() > kMaxFaceLength)
        std::abort();
    // An incomplete skin has nothing after line 8.
    if (skin.endedAtLine9 && (skin.listTextColour || skin.listColour || skin.editTextColour || skin.editColour))
        std::abort();
    return 0;
}
