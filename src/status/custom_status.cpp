#include "status/custom_status.h"

#include <cstring>

std::string customListKey(std::string_view yahooId) {
    std::string key = "Software\\Quorvel\\CustomLists\\";
    key.append(yahooId);
    return key;
}

std::string legacyCustomListKey(std::string_view yahooId) {
    std::string key = "Software\\Quorvel\\";
    key.append(yahooId);
    key += "\\CustomList";
    return key;
}

std::string hexDigest(const unsigned char *bytes, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 15];
    }
    return hex;
}

std::string_view storedTemplate(const char *data, size_t stored) {
    if (!data)
        return {};
    const void *zero = std::memchr(data, '\0', stored);
    return {data, zero ? static_cast<size_t>(static_cast<const char *>(zero) - data) : stored};
}
