#include "ui/macro_menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A table as the menu sees it with a player open.
void fill(CMacroValues &values) {
    values.setTimes(9, 5, 7, 3 * 3600 + 4 * 60, 1);
    values.setValue(9, "3:10");
    values.setValue(13, "Song");
    values.setValue(14, "128");
    values.setValue(15, "stereo");
    values.setValue(16, "44100");
    values.setValue(18, "Winamp 5");
    values.setValue(20, "[--|-------]");
}

} // namespace

TEST(MacroMenu, ItemIsNameTabValue) {
    CMacroValues values;
    fill(values);
    struct Case {
        size_t i;
        const char *want;
    } cases[] = {
        {1, "%cH%\t09"},
        {5, "%rH%\t3"},
        {13, "%mT%\tSong"},
        {12, "%mV%\t"}, // absent: nothing after the tab
        {21, "%ID%\tUser ID"},
        {22, "%name%\tContact name"}, // the robot's placeholders
    };
    for (const auto &c : cases)
        EXPECT_EQ(macroMenuItem(c.i, values), c.want) << c.i;
}

TEST(MacroMenu, PresetsShowTheirValues) {
    CMacroValues values;
    fill(values);
    CMacroValues empty;
    struct Case {
        size_t p;
        const char *withPlayer;
        const char *withNothing;
    } cases[] = {
        {0, "Current time\t09:05", "Current time\t:"},
        {1, "Return time\t3h 04'", "Return time\th '"},
        {2, "Song [bitrate/mode/samplerate]\tSong [128/stereo/44100]", "Song [bitrate/mode/samplerate]\t [//]"},
        {3, "Progress movie [duration] - player\t[--|-------] Song [3:10] - Winamp 5",
         "Progress movie [duration] - player\t  [] - "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(presetMenuItem(c.p, values), c.withPlayer) << c.p;
        EXPECT_EQ(presetMenuItem(c.p, empty), c.withNothing) << c.p;
    }
}

TEST(MacroMenu, ValuesAreNeverReadAsFormats) {
    CMacroValues values;
    values.setValue(13, "%s%n%d");
    EXPECT_EQ(presetMenuItem(2, values), "Song [bitrate/mode/samplerate]\t%s%n%d [//]");
}

TEST(MacroMenu, InsertionOfEachCommand) {
    struct Case {
        int command;
        const char *want; // null: not a macro menu command
    } cases[] = {
        {0, nullptr},
        {1, "%msg%"},
        {21, "%mTB%"},
        {22, "%ID%"},
        {23, "%name%"},
        {24, nullptr},
        {99, nullptr},
        {100, "%cH%:%cM%"},
        {101, "%rH%h %rM%'"},
        {102, "%mT% [%mB%/%mC%/%mF%]"},
        {103, "%mTB% %mT% [%mD%] - %mVer%"},
        {104, nullptr},
        {-1, nullptr},
    };
    for (const auto &c : cases) {
        const char *got = macroMenuInsertion(c.command);
        if (c.want)
            EXPECT_STREQ(got, c.want) << c.command;
        else
            EXPECT_EQ(got, nullptr) << c.command;
    }
}

TEST(StatusList, SizeKeptAfterDragging) {
    struct Case {
        long width, height;
        uint16_t w, h;
    } cases[] = {
        {460, 200, 455, 195},
        {350, 120, 345, 115},
        {400, 35, 395, 30},  // exactly the least height
        {400, 34, 395, 30},  // one short of it
        {400, 0, 395, 30},
        {3, 100, 0, 95},
        {70000, 70000, 0xFFFF, 0xFFFF},
    };
    for (const auto &c : cases) {
        const ListSize size = listSizeAfterDrag(c.width, c.height);
        EXPECT_EQ(size.w, c.w) << c.width << "x" << c.height;
        EXPECT_EQ(size.h, c.h) << c.width << "x" << c.height;
    }
    EXPECT_EQ(ListSize{}.w, 455);
    EXPECT_EQ(ListSize{}.h, 195);
}

TEST(StatusList, CursorOnTheBorders) {
    const ListSize size; // 455 x 195
    struct Case {
        int x, y;
        ListCursor want;
    } cases[] = {
        {-4, 50, ListCursor::kArrow}, {-3, 50, ListCursor::kSizeWE},  {-1, 50, ListCursor::kSizeWE},
        {0, 50, ListCursor::kArrow},  {451, 50, ListCursor::kArrow},  {452, 50, ListCursor::kSizeWE},
        {454, 50, ListCursor::kSizeWE}, {455, 50, ListCursor::kArrow},
        {100, -3, ListCursor::kSizeNS}, {100, -1, ListCursor::kSizeNS}, {100, 0, ListCursor::kArrow},
        {100, 191, ListCursor::kArrow}, {100, 192, ListCursor::kSizeNS}, {100, 194, ListCursor::kSizeNS},
        {100, 195, ListCursor::kArrow},
        {-2, -2, ListCursor::kSizeWE}, // the corner: the horizontal border wins
    };
    for (const auto &c : cases)
        EXPECT_EQ(listCursor(c.x, c.y, size), c.want) << c.x << "," << c.y;
}
