// MD5 through CryptoAPI and the saved templates in the test prefix's registry.
#include "status/custom_list_win.h"

#include "base/activity_log.h"
#include "status/custom_status.h"
#include "status/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

TEST(Md5Hex, Rfc1321Vectors) {
    struct Case {
        std::string text;
        const char *digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(md5Hex(c.text), c.digest) << c.text;
    // Bytes above 127 are hashed as they are, as are stored zeros.
    EXPECT_EQ(md5Hex(std::string("\xe9\0", 2)).size(), 32u);
    EXPECT_NE(md5Hex(std::string("\xe9\0", 2)), md5Hex("\xe9"));
}

namespace {
constexpr char kId[] = "customlisttest";

class CustomListTest : public ::testing::Test {
protected:
    void SetUp() override {
        wipe();
        box = CreateWindowExA(0, "COMBOBOX", "", CBS_DROPDOWN | CBS_SORT, 0, 0, 200, 200, nullptr, nullptr,
                              nullptr, nullptr);
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        DestroyWindow(box);
        wipe();
    }
    static void wipe() {
        for (const char *id : {kId, "Dader"}) {
            RegDeleteKeyA(HKEY_CURRENT_USER, customListKey(id).c_str());
            RegDeleteKeyA(HKEY_CURRENT_USER, legacyCustomListKey(id).c_str());
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string("Software\\Quorvel\\") + kId).c_str());
    }
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        const LRESULT n = SendMessageA(box, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[600] = "";
            SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static bool stored(const std::string &name, std::string &data) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, customListKey(kId).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        char buf[600];
        DWORD size = sizeof buf, type = 0;
        const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(buf), &size);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return false;
        // The A functions may hand a text back with a zero added.
        data.assign(buf, size && buf[size - 1] == '\0' ? size - 1 : size);
        return type == REG_SZ;
    }
    HWND box = nullptr;
};
} // namespace

TEST_F(CustomListTest, ValuesAreNamedByTheDigestOfTheirText) {
    struct Case {
        const char *text;
        const char *name;
    } cases[] = {
        {"Away %cH%:%cM%", nullptr},
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeCustomStatus(kId, c.text)) << c.text;
        std::string data;
        ASSERT_TRUE(stored(c.name ? c.name : md5Hex(c.text), data)) << c.text;
        EXPECT_EQ(data, c.text);
    }
    ASSERT_TRUE(writeCustomStatus(kId, "abc")); // the same text rewrites the same value
    ASSERT_TRUE(loadCustomList(kId, box));
    EXPECT_EQ(items(), (std::vector<std::string>{"", "abc", "Away %cH%:%cM%"}));
}

TEST_F(CustomListTest, LettersOfAnotherCaseAreAnotherValue) {
    ASSERT_TRUE(writeCustomStatus(kId, "Busy"));
    ASSERT_TRUE(writeCustomStatus(kId, "BUSY"));
    ASSERT_TRUE(loadCustomList(kId, box));
    EXPECT_EQ(items().size(), 2u);

    ASSERT_TRUE(deleteCustomStatus(kId, "BUSY"));
    std::string data;
    EXPECT_FALSE(stored(md5Hex("BUSY"), data));
    EXPECT_TRUE(stored(md5Hex("Busy"), data));
    ASSERT_TRUE(deleteCustomStatus(kId, "never saved")); // nothing to delete is no error
    EXPECT_TRUE(stored(md5Hex("Busy"), data));
}

TEST_F(CustomListTest, LoadingTakesStoredTextsAsTheyAreAndStopsAtItsLimit) {
    EXPECT_TRUE(loadCustomList(kId, box)); // no key: nothing, no error
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(deleteCustomStatus(kId, "x"));

    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, customListKey(kId).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "00000000000000000000000000000001", 0, REG_SZ, reinterpret_cast<const BYTE *>("zero\0"), 5);
    const std::string fits(kCustomDataCap - 1, 'f');
    RegSetValueExA(key, "00000000000000000000000000000002", 0, REG_SZ, reinterpret_cast<const BYTE *>(fits.data()),
                   static_cast<DWORD>(fits.size()));
    for (unsigned i = 2; i < kMaxCustomStatuses + 10; ++i) {
        char name[40];
        snprintf(name, sizeof name, "%032u", i + 1);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(name), 32);
    }
    RegCloseKey(key);
    ASSERT_TRUE(loadCustomList(kId, box));
    const std::vector<std::string> got = items();
    EXPECT_EQ(got.size(), kMaxCustomStatuses);
    EXPECT_NE(std::find(got.begin(), got.end(), "zero"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), fits), got.end());
}

namespace {
std::string g_logged;
void keepLine(const char *text) {
    g_logged += text;
    g_logged += '\n';
}

void putValue(const std::string &path, const char *name, const std::string &data) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(data.data()), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

bool keyExists(const std::string &path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
} // namespace

TEST_F(CustomListTest, AValueTooLongForTheBufferIsSkippedWithALogLineAndTheRestLoad) {
    const std::string tooLong(kCustomDataCap + 1, 'l'), fits(kCustomDataCap - 1, 'f');
    putValue(customListKey(kId), "00000000000000000000000000000001", "before");
    putValue(customListKey(kId), "00000000000000000000000000000002", tooLong);
    putValue(customListKey(kId), "00000000000000000000000000000003", fits);
    putValue(customListKey(kId), "00000000000000000000000000000004", "after");
    g_logged.clear();
    setLogSink(keepLine);
    EXPECT_TRUE(loadCustomList(kId, box));
    setLogSink(nullptr);
    EXPECT_EQ(items(), (std::vector<std::string>{"after", "before", fits}));
    EXPECT_EQ(g_logged, "Saved status 00000000000000000000000000000002 skipped: longer than the list takes\n");
    std::string data;
    EXPECT_TRUE(stored("00000000000000000000000000000002", data)); // still stored
    EXPECT_EQ(data, tooLong);
}

TEST_F(CustomListTest, AListAtTheEarlierPlaceMovesToTheListsKeyOnce) {
    // An ID named like the robot's key: earlier builds put the list inside it.
    const std::string dader = "Software\\Quorvel\\Dader", oversized(kCustomDataCap + 20, 'o');
    const bool daderExisted = keyExists(dader);
    putValue(legacyCustomListKey("Dader"), "00000000000000000000000000000001", "kept");
    putValue(legacyCustomListKey("Dader"), "00000000000000000000000000000002", oversized);
    EXPECT_TRUE(loadCustomList("Dader", box));
    EXPECT_EQ(items(), (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(keyExists(legacyCustomListKey("Dader")));
    EXPECT_TRUE(keyExists(dader)); // only the list left it

    // Everything moved, the entry too long to list included; new saves go there too.
    ASSERT_TRUE(writeCustomStatus("Dader", "new"));
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, customListKey("Dader").c_str(), 0, KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    char buf[600];
    DWORD size = sizeof buf;
    EXPECT_EQ(RegQueryValueExA(key, "00000000000000000000000000000002", nullptr, nullptr,
                               reinterpret_cast<BYTE *>(buf), &size),
              ERROR_SUCCESS);
    EXPECT_GE(size, oversized.size());
    EXPECT_EQ(RegQueryValueExA(key, md5Hex("new").c_str(), nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_FALSE(keyExists(legacyCustomListKey("Dader")));

    // Once the lists' key has a list, the earlier place is not read again.
    putValue(legacyCustomListKey("Dader"), "00000000000000000000000000000003", "stale");
    SendMessageA(box, CB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(loadCustomList("Dader", box));
    EXPECT_EQ(items(), (std::vector<std::string>{"kept", "new"}));
    EXPECT_TRUE(keyExists(legacyCustomListKey("Dader")));
    if (!daderExisted)
        RegDeleteKeyA(HKEY_CURRENT_USER, dader.c_str());
}

TEST_F(CustomListTest, WithoutADigestNoKeyIsOpenedOrMade) {
    const TemplateDigest failing = [](std::string_view) { return std::string(); };
    // No error to report either: the failed step is in the log.
    EXPECT_TRUE(writeCustomStatus(kId, "Away", failing));
    EXPECT_FALSE(keyExists(customListKey(kId)));
    EXPECT_FALSE(keyExists(std::string("Software\\Quorvel\\") + kId));
    EXPECT_TRUE(deleteCustomStatus(kId, "Away", failing));

    ASSERT_TRUE(writeCustomStatus(kId, "Away"));
    EXPECT_TRUE(deleteCustomStatus(kId, "Away", failing));
    std::string data;
    EXPECT_TRUE(stored(md5Hex("Away"), data));
}
