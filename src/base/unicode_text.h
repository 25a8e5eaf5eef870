#pragma once
// UTF-16 and UTF-8 text cut to a buffer without splitting a character. Free of Win32.
#include <cstddef>
#include <string>
#include <string_view>

// The longest start of text of at most maxUnits code units that does not end
// between the two halves of a surrogate pair.
std::u16string_view cutUtf16(std::u16string_view text, size_t maxUnits);

// text in UTF-8, cut before the first character that would take it past
// maxBytes. A lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text, size_t maxBytes);
