// libFuzzer harness: Yahoo! Messenger's ID reply and the registry texts it
// keeps become registry paths and list items. The first byte is the size of
// the key buffer; the rest is the reply.
#include "messengers/yahoo_interface.h"
#include "messengers/yahoo_payload.h"
#include "status/custom_status.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const size_t cap = data[0];
    const std::string_view reply(reinterpret_cast<const char *>(data + 1), size - 1);

    // The second of the fields split by 0x04, when a separator follows it.
    const auto id = yahooIdFromReply(reply);
    const size_t first = reply.find('\x04');
    const size_t second = first == std::string_view::npos ? first : reply.find('\x04', first + 1);
    if (id.has_value() != (second != std::string_view::npos))
        std::abort();
    if (id && (id->data() != reply.data() + first + 1 || id->size() != second - first - 1))
        std::abort();

    const std::string_view name = id ? *id : reply;
    const bool usable = isUsableYahooId(name);
    if (usable && (name.empty() || name.size() >= ym::kUserIdBufferSize || name.find('\\') != std::string_view::npos ||
                   name.find('\0') != std::string_view::npos))
        std::abort();

    // The key goes into a block of exactly cap bytes.
    auto key = std::make_unique<char[]>(cap ? cap : 1);
    if (cap)
        std::memset(key.get(), 'x', cap);
    const bool built = buildCustomMsgsKey(key.get(), cap, name);
    const std::string want = "Software\\Yahoo\\Pager\\profiles\\" + std::string(name) + "\\Custom Msgs";
    if (built ? want.size() >= cap || std::memcmp(key.get(), want.c_str(), want.size() + 1) != 0
              : cap && (want.size() < cap || key[0] != '\0'))
        std::abort();
    if (usable && (customListKey(name) != "Software\\Quorvel\\CustomLists\\" + std::string(name) ||
                   legacyCustomListKey(name) != "Software\\Quorvel\\" + std::string(name) + "\\CustomList"))
        std::abort();

    // A title in request 111 adds no field and no end mark.
    for (int type : {4, 5}) {
        const std::string payload = buildPublishPayload(reply, type);
        size_t separators = 0;
        for (char c : payload)
            separators += c == '\x04';
        if (separators != 6 || payload.find("\x03\x02") != payload.size() - 2 ||
            payload.find('\0') != std::string::npos)
            std::abort();
    }

    // A stored template, its data exactly the bytes the registry gave.
    auto stored = std::make_unique<char[]>(reply.size() ? reply.size() : 1);
    std::memcpy(stored.get(), reply.data(), reply.size());
    const std::string_view tmpl = storedTemplate(stored.get(), reply.size());
    if (tmpl != reply.substr(0, reply.find('\0')))
        std::abort();
    return 0;
}
