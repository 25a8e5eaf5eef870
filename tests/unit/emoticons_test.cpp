#include "extras/emoticons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(Emoticons, RowsOfTheTable) {
    struct Case {
        int row;
        const char *code;
        const char *caption;
    } cases[] = {
        {0, ":)", "Smile"},
        {8, ":\">", "Blushing"},
        {47, "<):)", "Cowboy"},
        {48, ":@)", "Pig"},
        {53, "%%-", "Good Luck"},
        {64, ":-\"", "Whistling"},
        {68, "\\:d/", "Dancing"},
        {78, "(*)", "Star"},
        {79, ":)]", "on the phone"},
        {86, "%-(", "not listening"},
    };
    for (const auto &c : cases) {
        const Emoticon *e = emoticonRow(c.row);
        ASSERT_NE(e, nullptr) << c.row;
        EXPECT_STREQ(e->code, c.code) << c.row;
        EXPECT_STREQ(e->caption, c.caption) << c.row;
    }
    EXPECT_EQ(emoticonRow(-1), nullptr);
    EXPECT_EQ(emoticonRow(EMOTICON_COUNT), nullptr);
    std::set<std::string> codes;
    for (int r = 0; r < EMOTICON_COUNT; ++r)
        codes.insert(emoticonRow(r)->code);
    EXPECT_EQ(codes.size(), static_cast<size_t>(EMOTICON_COUNT)); // every code types something of its own
}

TEST(Emoticons, WherePicturesComeFrom) {
    struct Case {
        int row;
        bool resource;
        int number;
    } cases[] = {
        {0, false, 1}, {47, false, 48}, {48, true, 101}, {78, true, 131}, {79, false, 100}, {86, false, 107},
    };
    for (const auto &c : cases) {
        const PictureSource source = emoticonPicture(c.row);
        EXPECT_EQ(source.inResourceModule, c.resource) << c.row;
        EXPECT_EQ(source.number, c.number) << c.row;
    }
}

// How the value is read (its zero, its type, its length) is the registry
// read's part, tested with the messenger's key under Wine.
TEST(Emoticons, SmileyFolderFromMainDir) {
    const std::string full(SMILEY_MAIN_DIR_MAX - 1, 'd'); // the longest text the buffer holds
    EXPECT_EQ(smileyFolderFrom("C:\\Y"), "C:\\Y\\Messenger\\Media\\Smileys\\");
    EXPECT_EQ(smileyFolderFrom(full), full + "\\Messenger\\Media\\Smileys\\");
    EXPECT_EQ(smileyFolderFrom(""), "");
}

TEST(Emoticons, PicturePathIsBounded) {
    struct Case {
        size_t cap;
        const char *folder;
        int number;
        bool fits;
        const char *want;
    } cases[] = {
        {16, "C:\\S\\", 1, true, "C:\\S\\1.bmp"},
        {13, "C:\\S\\", 107, true, "C:\\S\\107.bmp"}, // exact fit
        {12, "C:\\S\\", 107, false, ""},              // one short
        {1, "", 1, false, ""},
    };
    for (const auto &c : cases) {
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(picturePath(out, c.cap, c.folder, c.number), c.fits) << c.cap;
        EXPECT_STREQ(out, c.want) << c.cap;
    }
    char untouched = 'x';
    EXPECT_FALSE(picturePath(&untouched, 0, "C:\\", 1));
    EXPECT_EQ(untouched, 'x');
}
