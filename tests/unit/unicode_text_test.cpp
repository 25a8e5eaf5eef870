#include "base/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(CutUtf16, KeepsSurrogatePairsWhole) {
    const std::u16string pair = u"\U0001F3B5"; // two code units
    struct Case {
        std::u16string text;
        size_t max;
        std::u16string want;
    } cases[] = {
        {u"abc", 3, u"abc"}, // exact fit
        {u"abcd", 3, u"abc"},
        {u"abc", 0, u""},
        {u"", 5, u""},
        {u"ab" + pair, 4, u"ab" + pair},  // the pair fits exactly
        {u"ab" + pair, 3, u"ab"},         // one short: the pair goes whole
        {u"ab" + pair + u"c", 4, u"ab" + pair},
        {pair, 1, u""},
        {u"a\xD800" u"b", 2, u"a\xD800"}, // a lone high surrogate is a character of its own
        {u"a\xDC00" u"b", 1, u"a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cutUtf16(c.text, c.max), c.want) << c.max;
}

TEST(Utf8FromUtf16, EncodesAndCutsAtCharacterBoundaries) {
    struct Case {
        std::u16string text;
        size_t max;
        std::string want;
    } cases[] = {
        {u"abc", 3, "abc"},
        {u"abc", 2, "ab"},
        {u"abc", 0, ""},
        {u"caf\u00E9", 5, "caf\xC3\xA9"},        // two bytes, exact fit
        {u"caf\u00E9", 4, "caf"},                // one short: the whole character goes
        {u"a\u2013b", 4, "a\xE2\x80\x93"},       // three bytes
        {u"a\u2013b", 3, "a"},
        {u"\U0001F3B5!", 5, "\xF0\x9F\x8E\xB5!"}, // a surrogate pair is one four-byte character
        {u"\U0001F3B5!", 3, ""},
        {u"a\xD800" u"b", 10, "a\xEF\xBF\xBD" "b"}, // lone surrogates become U+FFFD
        {u"\xDC00", 10, "\xEF\xBF\xBD"},
        {u"\x7F\x80\u07FF\u0800\uFFFF", 20, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf8FromUtf16(c.text, c.max), c.want) << c.max;
}
