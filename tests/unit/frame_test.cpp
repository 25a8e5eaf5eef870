#include "app/log_line.h"
#include "app/snap.h"
#include "base/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CopyCapped, CutsAtCapacityAndAlwaysTerminates) {
    struct Case {
        size_t cap;
        const char *src;
        const char *want;
        size_t copied;
    } cases[] = {
        {6, "hello", "hello", 5}, // exact fit
        {5, "hello", "hell", 4},  // one short
        {1, "hello", "", 0},
        {8, "", "", 0},
    };
    for (const auto &c : cases) {
        char buf[8];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(copyCapped(buf, c.cap, c.src), c.copied) << c.cap;
        EXPECT_STREQ(buf, c.want) << c.cap;
    }
    char untouched = 'x';
    EXPECT_EQ(copyCapped(&untouched, 0, "abc"), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST(FormatCapped, CutsLongOutput) {
    char buf[8];
    EXPECT_EQ(formatCapped(buf, sizeof buf, "%s-%d", "abcdef", 42), 7u);
    EXPECT_STREQ(buf, "abcdef-");
    EXPECT_EQ(formatCapped(buf, sizeof buf, "%d", 7), 1u);
    EXPECT_STREQ(buf, "7");
}

TEST(LogLine, StampSpaceTextAndLineEnd) {
    EXPECT_EQ(formatLogLine(9, 5, 7, "Connected to Skype..."), "[09:05:07] Connected to Skype...\r\n");
    EXPECT_EQ(formatLogLine(23, 59, 0, ""), "[23:59:00] \r\n");
}

TEST(LogLine, LongTextIsCutAt1023Characters) {
    std::string text(1010, 'a');
    EXPECT_EQ(formatLogLine(0, 0, 0, text.c_str()).size(), 1023u); // 1010 + 13 fits exactly
    text += "ab"; // 1012 characters: the line end no longer fits
    std::string line = formatLogLine(0, 0, 0, text.c_str());
    EXPECT_EQ(line.size(), 1023u);
    EXPECT_EQ(line.substr(line.size() - 2), "ab");
}

TEST(Snap, EdgesWithinFifteenPixels) {
    const SnapRect area{0, 0, 1024, 738};
    struct Case {
        int x, y, cx, cy, wantX, wantY;
    } cases[] = {
        {14, 100, 600, 540, 0, 100},    // left edge at 14 px snaps
        {15, 100, 600, 540, 15, 100},   // at 15 px it does not
        {-14, 100, 600, 540, 0, 100},
        {410, 100, 600, 540, 424, 100}, // right edge 14 px short snaps
        {409, 100, 600, 540, 409, 100},
        {100, 5, 600, 540, 100, 0},
        {100, 190, 600, 540, 100, 198}, // bottom edge
    };
    for (const auto &c : cases) {
        int x = c.x, y = c.y;
        snapToWorkArea(area, x, y, c.cx, c.cy);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
}

TEST(Snap, LeftSnapWinsOverRight) {
    // A window nearly as wide as the area is near both edges: left is tried first.
    const SnapRect area{0, 0, 600, 600};
    int x = 5, y = 200;
    snapToWorkArea(area, x, y, 590, 100);
    EXPECT_EQ(x, 0);
}
