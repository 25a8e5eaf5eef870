// libFuzzer harness: "buzzOff.txt" is any text file the user keeps.
#include "robot/reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto texts = parseBuzzOff(input);
    if (texts.empty() || texts.size() > BUZZOFF_TEXTS_MAX)
        std::abort();
    for (const auto &t : texts)
        if (t.size() > BUZZOFF_TEXT_MAX || t.find('\n') != std::string::npos)
            std::abort();
    // Reading no more than the bound gives the same texts.
    if (size > BUZZOFF_READ_MAX && parseBuzzOff(input.substr(0, BUZZOFF_READ_MAX)) != texts)
        std::abort();
    if (chooseBuzzOff(texts, static_cast<uint32_t>(size)).size() > BUZZOFF_TEXT_MAX)
        std::abort();
    return 0;
}
