#include "base/read_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

TEST(ReadFileCapped, ReadsUpToItsLimit) {
    const std::string path = testing::TempDir() + "/quorvel-read-file.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "0123456789";
    }
    struct Case {
        size_t limit;
        ReadResult result;
        const char *bytes;
    } cases[] = {
        {11, ReadResult::Read, "0123456789"},
        {10, ReadResult::Read, "0123456789"}, // exact fit
        {9, ReadResult::TooLarge, "012345678"},
        {0, ReadResult::TooLarge, ""},
    };
    for (const Case &c : cases) {
        std::string bytes = "stale";
        EXPECT_EQ(readFileCapped(path, c.limit, bytes), c.result) << c.limit;
        EXPECT_EQ(bytes, c.bytes) << c.limit;
    }
    std::remove(path.c_str());
    std::string bytes = "stale";
    EXPECT_EQ(readFileCapped(path, 10, bytes), ReadResult::Missing);
    EXPECT_EQ(bytes, "");
}
