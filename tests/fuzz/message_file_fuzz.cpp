// libFuzzer harness: the %msg% file is any text file the user points at.
#include "app/message_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto lines = splitMessageLines(input);
    if (input.empty() != lines.empty())
        std::abort();
    // The lines hold every byte but the line breaks, in order.
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        if (input[i] == '\r' && i + 1 < size && input[i + 1] == '\n')
            ++i;
        else if (input[i] != '\n')
            text += input[i];
    }
    std::string joined;
    for (const auto &line : lines) {
        if (line.size() > 254 || line.find('\n') != std::string::npos)
            std::abort();
        joined += line;
    }
    if (joined != text)
        std::abort();
    // A final line break gives a last, empty item.
    if (!lines.empty() && input.back() == '\n' && !lines.back().empty())
        std::abort();
    return 0;
}
