#pragma once
// The plain form of the expansion: one search pass over the whole text per
// macro name, in table order. The unit tests and the macros fuzz harness
// compare expandMacros with it.
#include "status/macros.h"

#include <cstring>
#include <string>
#include <string_view>

inline std::string referenceExpandMacros(std::string_view tmpl, const CMacroValues &values) {
    struct Output {
        char *buf;
        size_t len = 0;

        bool full() const { return len == MACRO_TEXT_MAX; }
        void append(const char *src, size_t n) {
            if (n > MACRO_TEXT_MAX - len)
                n = MACRO_TEXT_MAX - len;
            if (n == 0)
                return;
            std::memcpy(buf + len, src, n);
            len += n;
        }
    };
    char bufs[2][MACRO_TEXT_MAX + 1];
    size_t len = tmpl.size() < MACRO_TEXT_MAX ? tmpl.size() : MACRO_TEXT_MAX;
    if (len != 0)
        std::memcpy(bufs[0], tmpl.data(), len);
    int cur = 0;

    const auto &names = macroNames();
    for (size_t pos = 0; pos < STATUS_MACRO_COUNT; ++pos) {
        const std::string_view text(bufs[cur], len);
        const std::string_view name = names[pos];
        size_t found = text.find(name);
        if (found == std::string_view::npos)
            continue;
        const std::string_view value = values.value(pos);
        Output out{bufs[1 - cur]};
        size_t scan = 0;
        while (found != std::string_view::npos && !out.full()) {
            const bool escaped = found > scan && text[found - 1] == '!';
            const size_t begin = escaped ? found - 1 : found;
            out.append(text.data() + scan, begin - scan);
            if (!escaped)
                out.append(value.data(), value.size());
            scan = found + name.size();
            found = text.find(name, scan);
        }
        out.append(text.data() + scan, len - scan);
        len = out.len;
        cur = 1 - cur;
    }
    return std::string(bufs[cur], len);
}
