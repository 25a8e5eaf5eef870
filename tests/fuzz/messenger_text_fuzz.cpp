// libFuzzer harness: status texts carry titles from media players, so the
// UTF-16 cut and the UTF-8 and MSN payload building see outside text.
#include "messengers/msn_payload.h"
#include "messengers/skype_protocol.h"
#include "base/unicode_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool validUtf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    const size_t max = size ? data[0] : 0;

    const std::u16string_view cut = cutUtf16(text, max);
    if (cut.size() > max || text.compare(0, cut.size(), cut) != 0)
        std::abort();
    if (cut.size() < text.size() && cut.size() + 1 < max && cut.size() + 1 < text.size())
        std::abort(); // only one unit, the half of a pair, may be left out
    if (!cut.empty() && cut.size() < text.size() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF &&
        text[cut.size()] >= 0xDC00 && text[cut.size()] <= 0xDFFF)
        std::abort();

    const std::string utf8 = utf8FromUtf16(text, max);
    if (utf8.size() > max || !validUtf8(utf8))
        std::abort();

    const std::string command = buildMoodCommand(text);
    if (command.size() >= skype::kCommandBufferSize || !validUtf8(command) ||
        command.compare(0, skype::kMoodCommand.size(), skype::kMoodCommand) != 0)
        std::abort();

    const std::u16string payload = buildNowPlaying(text, true, text);
    if (payload.size() > 6 * 2 + msn::kCategoryMax + 1 + 9 + msn::kTextMax)
        std::abort();
    // The category combo's text leads the payload, the status text ends it.
    const std::u16string_view category = msnCategory(max & 1 ? static_cast<int>(max) : 0, text);
    const std::u16string framed = buildNowPlaying(category, max & 2, text);
    const std::u16string head = u"\\0" + std::u16string(cutUtf16(category, msn::kCategoryMax)) + u"\\0";
    const std::u16string tail = u"\\0" + std::u16string(cutUtf16(text, msn::kTextMax)) + u"\\0";
    if (framed.compare(0, head.size(), head) != 0 || framed.size() < head.size() + tail.size() ||
        framed.compare(framed.size() - tail.size(), tail.size(), tail) != 0)
        std::abort();

    // Skype's attach message: its lParam is any number; only known states log.
    intptr_t code = 0;
    std::memcpy(&code, data, size < sizeof code ? size : sizeof code);
    const SkypeAttach state = skypeAttachState(code);
    if ((skypeAttachLogLine(state) == nullptr) != (state == SkypeAttach::Unknown))
        std::abort();
    const int standard = static_cast<int>(code);
    if (msnPresenceCommand(standard) != 0 && (standard < 0 || standard > 10))
        std::abort();
    return 0;
}
