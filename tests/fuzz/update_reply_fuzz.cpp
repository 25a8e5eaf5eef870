// libFuzzer harness: the update server's reply comes from the network.
#include "extras/update_reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char *>(data), size);
    const UpdateReply r = parseUpdateReply(reply);
    if (r.message.size() > reply.size() || (r.build && !r.bodyComplete) || (r.bodyComplete && !r.success))
        std::abort();
    // Success comes from the status line alone.
    const std::string_view first = reply.substr(0, reply.find('\n'));
    if (r.success && (first.substr(0, 5) != "HTTP/" || first.find(" 200") == std::string_view::npos))
        std::abort();
    return 0;
}
