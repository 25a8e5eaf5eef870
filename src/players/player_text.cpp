#include "players/player_text.h"

#include "base/text.h"
#include "base/unicode_text.h"

#include <climits>
#include <cmath>
#include <cstring>

size_t wideToAsciiFallback(std::u16string_view text, char *dst, size_t cap) {
    if (cap == 0)
        return 0;
    size_t n = 0;
    for (; n < text.size() && n + 1 < cap; ++n)
        dst[n] = text[n] < 0x80 ? static_cast<char>(text[n]) : '?';
    dst[n] = '\0';
    return n;
}

std::u16string utf16FromBytes(const void *bytes, size_t n) {
    std::u16string text;
    const auto *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i + 1 < n; i += 2) {
        char16_t unit;
        std::memcpy(&unit, p + i, sizeof unit);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

int32_t leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (n <= INT32_MAX)
            n = n * 10 + (text[i] - '0');
    if (negative)
        n = -n;
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(n);
}

int32_t truncateSeconds(double seconds) {
    if (std::isnan(seconds))
        return 0;
    if (seconds >= 2147483648.0)
        return INT32_MAX;
    if (seconds <= -2147483649.0)
        return INT32_MIN;
    return static_cast<int32_t>(seconds);
}

std::string_view boundedCString(const char *text, size_t max) {
    if (!text)
        return {};
    size_t n = 0;
    while (n < max && text[n])
        ++n;
    return std::string_view(text, n);
}

void FieldWriter::put(size_t k, std::string_view text) {
    if (!fields_.text[k])
        return;
    copyCapped(fields_.text[k], fields_.size[k], text);
    dropWide(k);
    mark(k);
}

void FieldWriter::convert(size_t k, std::u16string_view text, WideToAnsi toAnsi, size_t cap) {
    if (!fields_.text[k])
        return;
    toAnsi(text, fields_.text[k], cap < fields_.size[k] ? cap : fields_.size[k]);
    mark(k);
    keepWide(k, text, cap);
}

void FieldWriter::keepWide(size_t k, std::u16string_view text, size_t cap) {
    if (!fields_.text[k] || !fields_.wide)
        return;
    const size_t bytes = cap < fields_.size[k] ? cap : fields_.size[k];
    fields_.wide[k].assign(cutUtf16(text, bytes > 0 ? bytes - 1 : 0));
}
