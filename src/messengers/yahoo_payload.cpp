#include "messengers/yahoo_payload.h"

#include "base/text.h"
#include "messengers/yahoo_interface.h"

namespace {
constexpr char kSep = '\x04';
}

std::string buildPublishPayload(std::string_view text, int type) {
    if (type != 4 && type != 5)
        return {};
    std::string payload = "3\x04" "100\x04";
    payload += publishText(text);
    payload += type == 4 ? "\x04" "0\x04" "2\x04" "1\x04" : "\x04" "0\x04" "4\x04" "0\x04";
    payload += "\x03\x02";
    return payload;
}

std::string publishText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\x03' && i + 1 < text.size() && text[i + 1] == '\x02') {
            out += ' ';
            ++i;
        } else {
            out += c == kSep || c == '\0' ? ' ' : c;
        }
    }
    return out;
}

std::optional<std::string_view> yahooIdFromReply(std::string_view reply) {
    size_t first = reply.find(kSep);
    if (first == std::string_view::npos)
        return std::nullopt;
    size_t second = reply.find(kSep, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    return reply.substr(first + 1, second - first - 1);
}

bool isUsableYahooId(std::string_view id) {
    return !id.empty() && id.size() < ym::kUserIdBufferSize && id.find('\\') == std::string_view::npos &&
           id.find('\0') == std::string_view::npos;
}

bool buildCustomMsgsKey(char *dst, size_t cap, std::string_view id) {
    constexpr std::string_view head = "Software\\Yahoo\\Pager\\profiles\\", tail = "\\Custom Msgs";
    if (cap == 0)
        return false;
    if (head.size() + id.size() + tail.size() >= cap) {
        dst[0] = '\0';
        return false;
    }
    std::string path;
    path.reserve(head.size() + id.size() + tail.size());
    path.append(head).append(id).append(tail);
    copyCapped(dst, cap, path);
    return true;
}
