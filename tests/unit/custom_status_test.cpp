#include "status/custom_status.h"

#include <gtest/gtest.h>

#include <string>

TEST(CustomListKey, KeepsEveryListUnderTheListsKeyAndKnowsTheEarlierPlace) {
    struct Case {
        const char *id;
        const char *key;
        const char *legacy;
    } cases[] = {
        {"john", "Software\\Quorvel\\CustomLists\\john", "Software\\Quorvel\\john\\CustomList"},
        {"Jane.Doe_7", "Software\\Quorvel\\CustomLists\\Jane.Doe_7", "Software\\Quorvel\\Jane.Doe_7\\CustomList"},
        // Named like the program's own keys: the list still has a key of its own.
        {"Dader", "Software\\Quorvel\\CustomLists\\Dader", "Software\\Quorvel\\Dader\\CustomList"},
        {"Settings", "Software\\Quorvel\\CustomLists\\Settings", "Software\\Quorvel\\Settings\\CustomList"},
        {"x", "Software\\Quorvel\\CustomLists\\x", "Software\\Quorvel\\x\\CustomList"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(customListKey(c.id), c.key) << c.id;
        EXPECT_EQ(legacyCustomListKey(c.id), c.legacy) << c.id;
    }
}

TEST(HexDigest, TwoLowercaseDigitsPerByteInOrder) {
    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff, 0xd4, 0x1d, 0x8c, 0xd9,
                                   0x8f, 0x00, 0xb2, 0x04, 0xe9, 0x80, 0x09, 0x98};
    struct Case {
        size_t n;
        const char *hex;
    } cases[] = {
        {16, "000fa0ffd41d8cd98f00b204e9800998"},
        {1, "00"},
        {4, "000fa0ff"},
        {0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hexDigest(bytes, c.n), c.hex) << c.n;
    EXPECT_EQ(hexDigest(bytes, 16).size(), kCustomNameCap - 1);
}

TEST(StoredTemplate, EndsAtTheStoredLengthOrAStoredZero) {
    struct Case {
        std::string data;
        size_t stored;
        const char *text;
    } cases[] = {
        {"away %cH%", 9, "away %cH%"},         // written without its zero
        {std::string("away\0", 5), 5, "away"}, // written with it
        {"away", 3, "awa"},                    // one short of the text
        {std::string("a\0b", 3), 3, "a"},
        {"", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(storedTemplate(c.data.data(), c.stored), c.text) << c.data;
    EXPECT_EQ(storedTemplate(nullptr, 4), "");
}
