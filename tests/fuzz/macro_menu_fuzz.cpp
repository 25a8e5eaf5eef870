// libFuzzer harness: the menu shows values read from players and files.
#include "ui/macro_menu.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    CMacroValues values;
    for (size_t i = 0; i < MACRO_COUNT; ++i)
        values.setValue(i, input.substr(0, size > i ? size - i : 0));
    size_t shown = 0;
    for (size_t p = 0; p < 4; ++p)
        shown += presetMenuItem(p, values).size();
    for (size_t i = 0; i < MACRO_COUNT; ++i)
        if (macroMenuItem(i, values).find('\t') == std::string::npos)
            std::abort();
    if (size > 0 && shown < size)
        std::abort();
    return 0;
}
