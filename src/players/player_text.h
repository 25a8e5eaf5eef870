#pragma once
// Small text steps shared by the readers that take their fields apart from
// captions, payloads, atoms and COM strings, and the writer that puts the
// results into a reader's buffers.
#include "players/fields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-16 into the ANSI code page, cut to cap - 1 bytes and terminated; returns
// the length written. The Win32 side converts with the system's code page.
using WideToAnsi = size_t (*)(std::u16string_view text, char *dst, size_t cap);
// Stand-in without a code page: ASCII as it is, every other unit as '?'.
size_t wideToAsciiFallback(std::u16string_view text, char *dst, size_t cap);

// UTF-16 units from n bytes at any alignment, up to the first zero unit; an odd
// last byte is not a unit.
std::u16string utf16FromBytes(const void *bytes, size_t n);

// Text before the last c (all of it when there is none).
template <typename Char> std::basic_string_view<Char> cutAtLast(std::basic_string_view<Char> text, Char c) {
    const size_t at = text.rfind(c);
    return at == std::basic_string_view<Char>::npos ? text : text.substr(0, at);
}
// Text after the last c; false when there is none.
template <typename Char>
bool afterLast(std::basic_string_view<Char> text, Char c, std::basic_string_view<Char> &after) {
    const size_t at = text.rfind(c);
    if (at == std::basic_string_view<Char>::npos)
        return false;
    after = text.substr(at + 1);
    return true;
}

// The number a text starts with, as atoi reads it (blanks, a sign, digits),
// but held to the 32-bit range instead of overflowing.
int32_t leadingNumber(std::string_view text);
// Seconds given as a double, truncated; NaN gives 0 and the rest is held to
// the 32-bit range.
int32_t truncateSeconds(double seconds);

// The text of a NUL-terminated string that a library keeps, read up to its
// NUL but never more than max bytes.
std::string_view boundedCString(const char *text, size_t max);

// Writes into the buffers a reader handed over and remembers which it wrote.
// A null buffer is held: left alone and not counted.
class FieldWriter {
public:
    explicit FieldWriter(const PlayerFieldBuffers &fields) : fields_(fields) {}

    bool holds(size_t k) const { return fields_.text[k] == nullptr; }
    const char *text(size_t k) const { return fields_.text[k]; }
    // A single-byte text: the field has no wide copy after it.
    void put(size_t k, std::string_view text);
    // A wide text: into the code page, and kept as the field's wide copy, cut
    // to as many characters as the field holds bytes.
    void convert(size_t k, std::u16string_view text, WideToAnsi toAnsi, size_t cap = SIZE_MAX);
    // The wide copy of a field just put from the same source text.
    void keepWide(size_t k, std::u16string_view text, size_t cap = SIZE_MAX);
    template <typename Format, typename... Args> void format(size_t k, Format fn, Args... args) {
        if (fields_.text[k]) {
            fn(fields_.text[k], fields_.size[k], args...);
            dropWide(k);
            mark(k);
        }
    }
    uint16_t written() const { return written_; }

private:
    void mark(size_t k) { written_ = static_cast<uint16_t>(written_ | 1u << k); }
    void dropWide(size_t k) {
        if (fields_.wide)
            fields_.wide[k].clear();
    }

    PlayerFieldBuffers fields_;
    uint16_t written_ = 0;
};
