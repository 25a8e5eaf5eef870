// CRegistryKey against the real registry of the test prefix.
#include "base/registry_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr char kTestKey[] = "Software\\Quorvel\\RegistryKeyTest";

class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
        ASSERT_EQ(key.create(kTestKey, regaccess::kReadWrite), ERROR_SUCCESS);
    }
    void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }
    void putRaw(const char *name, DWORD type, const void *data, DWORD size) {
        ASSERT_EQ(key.setValue(name, type, data, size), ERROR_SUCCESS);
    }
    CRegistryKey key{kTestKey, regaccess::kReadWrite};
};
} // namespace

TEST_F(RegistryKeyTest, TextIsReadBackTerminated) {
    ASSERT_EQ(key.setText("t", "abc"), ERROR_SUCCESS);
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    ASSERT_EQ(key.queryText("t", buf, sizeof buf), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "abc");
}

TEST_F(RegistryKeyTest, TextBoundaries) {
    struct Case {
        const char *stored;
        bool withZero;
        LONG rc;
        const char *want; // buf afterwards; "keep" when untouched
    } cases[] = {
        {"1234567", false, ERROR_SUCCESS, "1234567"}, // exact fit, no zero stored
        {"1234567", true, ERROR_SUCCESS, "1234567"},  // exact fit with its zero
        {"12345678", false, ERROR_MORE_DATA, "keep"}, // one too long
        {"12345678", true, ERROR_MORE_DATA, "keep"},
        {"", false, ERROR_SUCCESS, ""},
    };
    for (const Case &c : cases) {
        putRaw("t", REG_SZ, c.stored, static_cast<DWORD>(std::strlen(c.stored) + (c.withZero ? 1 : 0)));
        char buf[8] = "keep";
        EXPECT_EQ(key.queryText("t", buf, sizeof buf), c.rc) << c.stored << " zero " << c.withZero;
        EXPECT_STREQ(buf, c.want) << c.stored << " zero " << c.withZero;
    }
}

TEST_F(RegistryKeyTest, WrongTypesAndMissingValuesLeaveOutputsAlone) {
    const DWORD one = 1;
    putRaw("number", REG_DWORD, &one, sizeof one);
    putRaw("short", REG_SZ, "1", 1);       // a number stored as text
    putRaw("binary", REG_BINARY, "abcd", 4); // four bytes of another type
    putRaw("wide", REG_BINARY, "abcdefgh", 8);

    char buf[8] = "keep";
    EXPECT_EQ(key.queryText("number", buf, sizeof buf), ERROR_INVALID_DATA);
    EXPECT_EQ(key.queryText("binary", buf, sizeof buf), ERROR_INVALID_DATA);
    EXPECT_EQ(key.queryText("missing", buf, sizeof buf), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(buf, "keep");

    for (const char *name : {"short", "binary", "wide"}) {
        DWORD value = 77;
        EXPECT_EQ(key.queryNumber(name, value), ERROR_INVALID_DATA) << name;
        EXPECT_EQ(value, 77u) << name;
    }
    DWORD value = 77;
    EXPECT_EQ(key.queryNumber("missing", value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(key.queryNumber("number", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
}

TEST_F(RegistryKeyTest, AKeyThatIsNotThereSaysWhy) {
    CRegistryKey absent("Software\\Quorvel\\NoSuchKey", regaccess::kRead);
    EXPECT_FALSE(absent.isOpen());
    EXPECT_EQ(absent.openError(), ERROR_FILE_NOT_FOUND);
    DWORD value = 5;
    EXPECT_EQ(absent.queryNumber("x", value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(absent.setNumber("x", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(value, 5u);
}

TEST_F(RegistryKeyTest, EnumeratedNamesAreWholeAndTerminated) {
    const DWORD one = 1;
    const std::string longName(120, 'n');
    const std::string longText(40, 't');
    putRaw("ann", REG_DWORD, &one, sizeof one);
    putRaw("bob", REG_SZ, longText.c_str(), static_cast<DWORD>(longText.size() + 1));
    putRaw(longName.c_str(), REG_DWORD, &one, sizeof one);
    putRaw(std::string(99, 'e').c_str(), REG_DWORD, &one, sizeof one);
    struct Seen {
        LONG rc;
        std::string name;
    };
    std::vector<Seen> seen;
    for (DWORD i = 0;; ++i) {
        char name[100];
        std::memset(name, 'x', sizeof name);
        DWORD nameSize = sizeof name;
        BYTE data[4];
        DWORD dataSize = sizeof data;
        const LONG rc = key.enumValue(name, i, &nameSize, data, &dataSize);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_LT(i, 10u);
        ASSERT_NE(std::memchr(name, '\0', sizeof name), nullptr) << i;
        EXPECT_EQ(std::strlen(name), nameSize) << i;
        if (rc == ERROR_MORE_DATA) {
            EXPECT_EQ(dataSize, longText.size() + 1) << name;
        }
        seen.push_back({rc, name});
    }
    auto find = [&](const std::string &name) {
        for (const Seen &s : seen)
            if (s.name == name)
                return s.rc;
        return LONG(-1);
    };
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(find("ann"), ERROR_SUCCESS);
    EXPECT_EQ(find("bob"), ERROR_MORE_DATA);       // only its data did not fit
    EXPECT_EQ(find(std::string(99, 'e')), ERROR_SUCCESS); // exact fit with its zero
    EXPECT_EQ(find(""), ERROR_FILENAME_EXCED_RANGE);       // the 120-character name
}

TEST_F(RegistryKeyTest, AnAbsentKeyIsMadeByCreateAndEnumerationEndsWithNoMoreItems) {
    const std::string path = std::string(kTestKey) + "\\Made";
    {
        CRegistryKey made(path.c_str(), regaccess::kReadWrite);
        EXPECT_FALSE(made.isOpen());
        ASSERT_EQ(made.create(path.c_str(), regaccess::kReadWrite), ERROR_SUCCESS);
        EXPECT_TRUE(made.isOpen());

        char data[4] = "abc";
        DWORD size = sizeof data;
        EXPECT_NE(made.queryValue("missing", data, &size), ERROR_SUCCESS);
        EXPECT_STREQ(data, "abc");
        ASSERT_EQ(made.setNumber("v", 1), ERROR_SUCCESS);
        EXPECT_EQ(made.deleteValue("v"), ERROR_SUCCESS);
        EXPECT_NE(made.deleteValue("v"), ERROR_SUCCESS);
        char name[16];
        DWORD nameSize = sizeof name, dataSize = sizeof data;
        EXPECT_EQ(made.enumValue(name, 0, &nameSize, data, &dataSize), ERROR_NO_MORE_ITEMS);
    }
    char name[16];
    DWORD nameSize = sizeof name;
    ASSERT_EQ(key.enumKey(name, 0, &nameSize), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Made");
    EXPECT_EQ(nameSize, 4u);
    nameSize = sizeof name;
    EXPECT_EQ(key.enumKey(name, 1, &nameSize), ERROR_NO_MORE_ITEMS);
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}
