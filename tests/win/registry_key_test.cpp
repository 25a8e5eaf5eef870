// CRegistryKey against the real registry of the test prefix.
#include "base/registry_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
