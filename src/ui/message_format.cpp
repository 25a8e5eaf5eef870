#include "ui/message_format.h"

namespace {

void appendCapped(std::string &out, std::string_view s, size_t maxLen) {
    if (out.size() < maxLen)
        out.append(s.substr(0, maxLen - out.size()));
}

} // namespace

std::string formatMessage(std::string_view pattern, std::initializer_list<MessageArg> args,
                          size_t maxLen) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size() && out.size() < maxLen; ++i) {
        char c = pattern[i];
        char kind = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && kind == '%') {
            out.push_back('%');
            ++i;
        } else if (c == '%' && (kind == 's' || kind == 'd') && next != args.end()) {
            const MessageArg &arg = *next++;
            if (arg.isNumber())
                appendCapped(out, std::to_string(arg.number()), maxLen);
            else
                appendCapped(out, arg.text(), maxLen);
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}
