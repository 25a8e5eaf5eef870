#pragma once
// Bounded text helpers: every fixed-size buffer of the program is filled
// through these, so a long input is cut, never overrun.
#include <cstdarg>
#include <cstddef>
#include <string_view>

// Copies at most cap - 1 bytes of src into dst and terminates it.
// Returns the number of bytes copied. cap 0 writes nothing.
size_t copyCapped(char *dst, size_t cap, std::string_view src);

// printf-style formatting into dst, cut to cap - 1 bytes and terminated.
// Returns the length written.
size_t formatCapped(char *dst, size_t cap, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
size_t formatCappedV(char *dst, size_t cap, const char *fmt, va_list args);

template <size_t N> size_t copyCapped(char (&dst)[N], std::string_view src) {
    return copyCapped(dst, N, src);
}

// The value of a hexadecimal digit, or -1 for any other character.
int hexDigit(char c);
