#include "base/text.h"

#include <cstdio>
#include <cstring>

size_t copyCapped(char *dst, size_t cap, std::string_view src) {
    if (cap == 0)
        return 0;
    size_t n = src.size() < cap - 1 ? src.size() : cap - 1;
    if (n != 0) // an empty string_view may have no data pointer
        std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
    return n;
}

size_t formatCappedV(char *dst, size_t cap, const char *fmt, va_list args) {
    if (cap == 0)
        return 0;
    int n = std::vsnprintf(dst, cap, fmt, args);
    if (n < 0) {
        dst[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) < cap ? static_cast<size_t>(n) : cap - 1;
}

size_t formatCapped(char *dst, size_t cap, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    size_t n = formatCappedV(dst, cap, fmt, args);
    va_end(args);
    return n;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
