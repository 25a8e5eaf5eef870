// libFuzzer harness: an expanded status carries player titles and file lines,
// so its type prefix and Yahoo's share are taken from outside text. The first
// byte picks the status type the Yahoo text is made for when there is no prefix.
#include "messengers/yahoo_payload.h"
#include "status/status_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const int chosen = static_cast<int8_t>(data[0]);
    const std::string_view whole(reinterpret_cast<const char *>(data + 1), size - 1);

    const StatusParts parts = splitStatus(whole);
    if (parts.prefixType != statusTypePrefix(whole) || parts.prefixType < -1 || parts.prefixType > 5)
        std::abort();
    const size_t cut = parts.prefixType >= 0 ? 3 : 0;
    if (cut && (whole[0] != '/' || whole[2] != ' '))
        std::abort();
    // Both shares are the text after the prefix; Yahoo's is cut before the prefix goes.
    if (parts.others != whole.substr(cut) || parts.yahoo != whole.substr(cut, kYahooTextMax - cut))
        std::abort();

    const int type = parts.prefixType >= 0 ? parts.prefixType : chosen;
    const std::string yahoo = yahooWorkingText(parts.yahoo, type);
    if (yahoo.size() > kYahooTextMax)
        std::abort();
    const bool marked = type == 2 || type == 3;
    const std::string_view text = std::string_view(yahoo).substr(0, yahoo.size() - (marked ? 2 : 0));
    if (parts.yahoo.substr(0, text.size()) != text)
        std::abort();

    // The publish payload gives back the framed text between its two fixed ends.
    const std::string payload = buildPublishPayload(yahoo, type);
    const std::string framed = publishText(yahoo);
    if (type != 4 && type != 5) {
        if (!payload.empty())
            std::abort();
    } else if (payload.size() != framed.size() + 15 || payload.compare(6, framed.size(), framed) != 0 ||
               payload.compare(0, 6, "3\x04" "100\x04") != 0) {
        std::abort();
    }
    return 0;
}
