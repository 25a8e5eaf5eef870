#include "messengers/yahoo_payload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace std::string_literals;

TEST(YahooPublishPayload, MusicAndCallForms) {
    struct Case {
        int type;
        const char *text;
        std::string want;
    } cases[] = {
        {4, "ABC", "3\x04" "100\x04" "ABC\x04" "0\x04" "2\x04" "1\x04\x03\x02"s},
        {5, "ABC", "3\x04" "100\x04" "ABC\x04" "0\x04" "4\x04" "0\x04\x03\x02"s},
        {4, "", "3\x04" "100\x04\x04" "0\x04" "2\x04" "1\x04\x03\x02"s},
        // High bytes go in as received; a separator in the text does not.
        {5, "a\xA0\x04z", "3\x04" "100\x04" "a\xA0 z\x04" "0\x04" "4\x04" "0\x04\x03\x02"s},
        {0, "ABC", ""},
        {3, "ABC", ""},
        {6, "ABC", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildPublishPayload(c.text, c.type), c.want) << c.type << " " << c.text;
}

TEST(YahooPublishText, OutsideTextAddsNoFieldAndNoEnd) {
    struct Case {
        std::string text, want;
    } cases[] = {
        {"Artist - Title", "Artist - Title"},
        {"a\x04" "b", "a b"},
        {"\x04\x04", "  "},
        {"a\x03\x02" "b", "a b"},
        {"\x03\x03\x02\x02", "\x03 \x02"}, // what is left makes no new end mark
        {"\x03\x02\x03\x02", "  "},
        {"a\0b"s, "a b"},
        {"\x03", "\x03"},               // each byte alone is no mark
        {"\x02", "\x02"},
        {"a\x02\x03", "a\x02\x03"},      // the idle marker's order is kept
        {"\x01\x05\xA0\xFF\t\r\n%s", "\x01\x05\xA0\xFF\t\r\n%s"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(publishText(c.text), c.want) << c.text;
    // A forged title still gives the seven fields and one end mark.
    for (int type : {4, 5}) {
        const std::string payload = buildPublishPayload("x\x04" "0\x04" "9\x04\x03\x02" "more\0"s, type);
        EXPECT_EQ(std::count(payload.begin(), payload.end(), '\x04'), 6) << payload;
        EXPECT_EQ(payload.find("\x03\x02"), payload.size() - 2) << payload;
        EXPECT_EQ(payload.find('\0'), std::string::npos) << payload;
    }
}

TEST(YahooIdFromReply, SecondFieldOrNothing) {
    struct Case {
        std::string reply;
        const char *want; // nullptr: no ID
    } cases[] = {
        {"1\x04john_doe\x04" "0"s, "john_doe"},
        {"\x04john\x04"s, "john"},
        {"1\x04" "a\x04" "b\x04" "c"s, "a"},
        {"1\x04\x04rest"s, ""}, // an empty field is found; isUsableYahooId refuses it
        {"1\x04john"s, nullptr},
        {"john"s, nullptr},
        {""s, nullptr},
    };
    for (const auto &c : cases) {
        auto id = yahooIdFromReply(c.reply);
        if (c.want == nullptr) {
            EXPECT_FALSE(id.has_value()) << c.reply;
        } else {
            ASSERT_TRUE(id.has_value()) << c.reply;
            EXPECT_EQ(*id, c.want);
        }
    }
}

TEST(YahooId, OnlyIdsThatFitAKeyName) {
    struct Case {
        std::string id;
        bool usable;
    } cases[] = {
        {"john_doe", true},
        {"a", true},
        {std::string(99, 'x'), true}, // fills the 100-byte ID buffer
        {std::string(100, 'x'), false},
        {"", false},
        {"evil\\..\\Run", false},
        {"\\", false},
        {"a\0b"s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isUsableYahooId(c.id), c.usable) << c.id;
}

TEST(YahooCustomMsgsKey, JoinsWithinTheBuffer) {
    char buf[256];
    ASSERT_TRUE(buildCustomMsgsKey(buf, sizeof buf, "john"));
    EXPECT_STREQ(buf, "Software\\Yahoo\\Pager\\profiles\\john\\Custom Msgs");

    const size_t fixed = std::strlen("Software\\Yahoo\\Pager\\profiles\\\\Custom Msgs");
    std::string id(sizeof buf - 1 - fixed, 'x'); // exact fit with the terminator
    ASSERT_TRUE(buildCustomMsgsKey(buf, sizeof buf, id));
    EXPECT_EQ(std::strlen(buf), sizeof buf - 1);

    id += 'x'; // one byte too long
    std::memset(buf, 'q', sizeof buf);
    EXPECT_FALSE(buildCustomMsgsKey(buf, sizeof buf, id));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(buildCustomMsgsKey(buf, 0, "john"));
}
