#include "players/fields.h"
#include "players/player_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

TEST(TimeFormats, HoursMinutesAndPaddedMinutes) {
    using Format = size_t (*)(char *, size_t, int64_t);
    struct Case {
        Format format;
        int64_t seconds;
        size_t size;
        const char *want;
    } cases[] = {
        {formatHoursTime, 0, FIELD_SIZE, "0:00:00"},
        {formatHoursTime, 225, FIELD_SIZE, "0:03:45"},
        {formatHoursTime, 3600, FIELD_SIZE, "1:00:00"},
        {formatHoursTime, 360000, FIELD_SIZE, "100:00:00"},
        {formatHoursTime, 35999, FIELD_DURATION_SIZE, "9:59:59"},  // one under the field
        {formatHoursTime, 359999, FIELD_DURATION_SIZE, "99:59:59"}, // exact fit
        {formatHoursTime, 360000, FIELD_DURATION_SIZE, "100:00:0"}, // one over: cut
        {formatMinutesTime, 75, FIELD_SIZE, "1:15"},
        {formatMinutesTime, 4500, FIELD_SIZE, "75:00"}, // not wrapped into hours
        {formatMinutesTime, 0, FIELD_SIZE, "0:00"},
        {formatPaddedMinutesTime, 5, FIELD_SIZE, "00:05"},
        {formatPaddedMinutesTime, 4500, FIELD_SIZE, "75:00"},
        {formatPaddedMinutesTime, 60000, FIELD_SIZE, "1000:00"},
        {formatPaddedMinutesTime, 0, 1, ""},
    };
    for (const auto &c : cases) {
        auto out = std::make_unique<char[]>(c.size);
        EXPECT_EQ(c.format(out.get(), c.size, c.seconds), std::strlen(c.want)) << c.seconds;
        EXPECT_STREQ(out.get(), c.want) << c.seconds;
    }
}

TEST(WideToAsciiFallback, CutToTheBuffer) {
    struct Case {
        std::u16string text;
        size_t cap;
        const char *want;
    } cases[] = {
        {u"Song", 5, "Song"}, // exact fit
        {u"Song", 4, "Son"},  // one short
        {u"Song", 1, ""},
        {u"", 5, ""},
        {u"Caf\u00e9 \u65e5", 10, "Caf? ?"},
    };
    for (const auto &c : cases) {
        auto out = std::make_unique<char[]>(c.cap);
        EXPECT_EQ(wideToAsciiFallback(c.text, out.get(), c.cap), std::strlen(c.want));
        EXPECT_STREQ(out.get(), c.want);
    }
    char untouched = 'x';
    EXPECT_EQ(wideToAsciiFallback(u"abc", &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST(Utf16FromBytes, UnitsUpToTheFirstZero) {
    struct Case {
        std::string bytes;
        std::u16string want;
    } cases[] = {
        {"a\0b\0\0\0c\0"s, u"ab"},
        {"a\0b\0"s, u"ab"},  // no terminator
        {"a\0b"s, u"a"},     // an odd byte is no unit
        {"a"s, u""},
        {""s, u""},
        {"\xe9\x00\xe5\x65"s, u"\u00e9\u65e5"},
    };
    for (const auto &c : cases) {
        const std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(utf16FromBytes(bytes.data(), bytes.size()), c.want) << c.bytes.size();
    }
}

TEST(LeadingNumber, AsAtoiButHeldTo32Bits) {
    struct Case {
        const char *text;
        int32_t want;
    } cases[] = {
        {"12", 12},          {"12:34", 12},       {" 7x", 7},          {"-5", -5},
        {"+5", 5},           {"", 0},             {"x1", 0},           {"-", 0},
        {"2147483647", INT32_MAX},                {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX},      {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(leadingNumber(c.text), c.want) << c.text;
    const std::vector<char> unterminated = {'4', '2'};
    EXPECT_EQ(leadingNumber(std::string_view(unterminated.data(), unterminated.size())), 42);
}

TEST(TruncateSeconds, HeldTo32Bits) {
    struct Case {
        double seconds;
        int32_t want;
    } cases[] = {
        {75.9, 75},
        {-75.9, -75},
        {0.0, 0},
        {2147483647.9, INT32_MAX},
        {2147483648.0, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {1e300, INT32_MAX},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
        {std::nan(""), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(truncateSeconds(c.seconds), c.want) << c.seconds;
}

TEST(BoundedCString, StopsAtTheNulOrTheLimit) {
    const std::vector<char> text = {'a', 'b', 'c'}; // no NUL: the limit keeps the read inside
    EXPECT_EQ(boundedCString(text.data(), 3), "abc");
    EXPECT_EQ(boundedCString(text.data(), 2), "ab");
    EXPECT_EQ(boundedCString(text.data(), 0), "");
    EXPECT_EQ(boundedCString("a\0bc", 4), "a");
    EXPECT_EQ(boundedCString(nullptr, 4), "");
}

TEST(CutAtLast, AndAfterLast) {
    EXPECT_EQ(cutAtLast(std::string_view("a.b.c"), '.'), "a.b");
    EXPECT_EQ(cutAtLast(std::string_view("abc"), '.'), "abc");
    std::string_view after = "kept";
    EXPECT_FALSE(afterLast(std::string_view("abc"), '\\', after));
    EXPECT_EQ(after, "kept");
    EXPECT_TRUE(afterLast(std::string_view("a\\b\\"), '\\', after));
    EXPECT_EQ(after, "");
}

TEST(FieldWriter, AConvertedTextKeepsItsWideCopyCutToTheField) {
    const std::u16string pair = u"\U0001F3B5";
    struct Case {
        std::u16string text;
        size_t cap;
        std::u16string wide;
    } const cases[] = {
        {u"\u03A3\u03BF\u03C6\u03AF\u03B1", SIZE_MAX, u"\u03A3\u03BF\u03C6\u03AF\u03B1"},
        {std::u16string(7, u'a') + pair, SIZE_MAX, std::u16string(7, u'a')}, // 9 bytes: 8 characters
        {std::u16string(6, u'a') + pair, SIZE_MAX, std::u16string(6, u'a') + pair},
        {u"abcdef", 4, u"abc"},
        {u"", SIZE_MAX, u""},
    };
    for (const Case &c : cases) {
        char duration[FIELD_DURATION_SIZE] = "old";
        std::u16string wide[PLAYER_FIELD_COUNT];
        PlayerFieldBuffers fields{};
        fields.text[FIELD_DURATION] = duration;
        fields.size[FIELD_DURATION] = sizeof duration;
        fields.wide = wide;
        FieldWriter out(fields);
        out.convert(FIELD_DURATION, c.text, wideToAsciiFallback, c.cap);
        EXPECT_TRUE(wide[FIELD_DURATION] == c.wide) << c.text.size();
        EXPECT_EQ(out.written(), 1u << FIELD_DURATION);
        out.format(FIELD_DURATION, formatNumber, int64_t{7});
        EXPECT_TRUE(wide[FIELD_DURATION].empty()) << "a formatted number has no wide copy";
    }
}
