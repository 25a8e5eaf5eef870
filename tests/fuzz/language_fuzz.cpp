// libFuzzer harness: the language file parser and the message formatter take
// text from files the user may have edited by hand.
#include "ui/language.h"
#include "ui/message_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input(reinterpret_cast<const char *>(data), size);

    CLanguage lang;
    const char *tab = lang.label(1);
    if (lang.loadLanguageText(input)) {
        tab = lang.label(1);
        lang.loadLanguageText(input); // a second load keeps the first tab captions alive
        if (std::strlen(tab) > 1023)
            std::abort();
        lang.releaseLabels();
    }
    for (uint8_t n = 0; n < CLanguage::kMessages; ++n) {
        std::string shown = formatMessage(lang.message(n), {"player", 42, input});
        if (shown.size() > 1023)
            std::abort();
    }

    // The raw input as a pattern, with a short cap so the cut is exercised.
    std::string shown = formatMessage(input, {input, -1, "x"}, size / 2);
    if (shown.size() > size / 2)
        std::abort();
    return 0;
}
