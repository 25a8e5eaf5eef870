#include "status/status_text.h"

#include <gtest/gtest.h>

TEST(StatusText, TypePrefixes) {
    struct Case {
        const char *text;
        int type;
    } cases[] = {
        {"/n x", 0}, {"/b x", 1}, {"/i x", 2}, {"/w x", 3}, {"/m Song", 4}, {"/c ", 5},
        {"/x hello", -1}, // not a prefix letter
        {"/M Song", -1},  // letters are case-sensitive
        {"/mSong", -1},   // the space is part of the prefix
        {"/m", -1},        {"", -1}, {" /m x", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statusTypePrefix(c.text), c.type) << c.text;
}

TEST(StatusText, YahooWorkingTextIsCutAndMarked) {
    const std::string long300(300, 'a');
    EXPECT_EQ(yahooWorkingText("hello", 0), "hello");
    EXPECT_EQ(yahooWorkingText("hello", 2), "hello\x02\x03");
    EXPECT_EQ(yahooWorkingText("hello", 3), "hello\xA0\xA0");
    EXPECT_EQ(yahooWorkingText(long300, 4), std::string(273, 'a'));
    EXPECT_EQ(yahooWorkingText(long300, 2), std::string(271, 'a') + "\x02\x03");
    EXPECT_EQ(yahooWorkingText(std::string(272, 'a'), 3), std::string(271, 'a') + "\xA0\xA0");
    EXPECT_EQ(yahooWorkingText(std::string(271, 'a'), 3), std::string(271, 'a') + "\xA0\xA0");
}

TEST(StatusText, YahooIsCutBeforeThePrefixGoes) {
    struct Case {
        std::string whole;
        int type;
        std::string yahoo;
        std::string others;
    } cases[] = {
        {"/m " + std::string(300, 'a'), 4, std::string(270, 'a'), std::string(300, 'a')},
        {"/m " + std::string(270, 'a'), 4, std::string(270, 'a'), std::string(270, 'a')}, // exact fit
        {"/m " + std::string(271, 'a'), 4, std::string(270, 'a'), std::string(271, 'a')}, // one over
        {std::string(274, 'b'), -1, std::string(273, 'b'), std::string(274, 'b')},
        {std::string(273, 'b'), -1, std::string(273, 'b'), std::string(273, 'b')},
        {"/x hello", -1, "/x hello", "/x hello"},
        {"/c ", 5, "", ""},
        {"", -1, "", ""},
    };
    for (const auto &c : cases) {
        const StatusParts parts = splitStatus(c.whole);
        EXPECT_EQ(parts.prefixType, c.type) << c.whole.size();
        EXPECT_EQ(parts.yahoo, c.yahoo) << c.whole.size();
        EXPECT_EQ(parts.others, c.others) << c.whole.size();
    }
}

TEST(StatusText, TheWideShareLosesThePrefixThatSplitStatusFound) {
    struct Case {
        std::u16string wide;
        int prefixType;
        std::u16string want;
    } const cases[] = {
        {u"/m \u266B song", 4, u"\u266B song"},
        {u"/m \u266B song", -1, u"/m \u266B song"},
        {u"/m", 4, u"/m"},
        {u"", -1, u""},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(wideOthers(c.wide, c.prefixType) == c.want) << c.prefixType;
}
