// The "Quick Y!PM" menu as the robot builds it from the counts in the test
// prefix's registry and keeps it in order as conversations are counted.
#include "robot/robot.h"

#include "doubles/yahoo/yahoo_double_control.h"
#include "menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QuickPmMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        wipe();
        menu = CreatePopupMenu();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        DestroyMenu(menu);
        wipe();
    }
    // The rules' key too: rules left by another test would be reported in boxes.
    static void wipe() {
        for (const char *path : {kQuickPmKey, kDaderKey})
            yahoo_double::deleteTree(HKEY_CURRENT_USER, path);
    }
    static void store(const std::string &id, DWORD count) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kQuickPmKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, id.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE *>(&count), sizeof count);
        RegCloseKey(key);
    }
    static DWORD stored(const char *id) {
        HKEY key;
        DWORD count = 0, size = sizeof count;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kQuickPmKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return count;
        RegQueryValueExA(key, id, nullptr, nullptr, reinterpret_cast<BYTE *>(&count), &size);
        RegCloseKey(key);
        return count;
    }
    // Each item as "command text".
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            out.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + menuText(menu, static_cast<UINT>(i)));
        return out;
    }

    HMENU menu = nullptr;
};

} // namespace

TEST_F(QuickPmMenuTest, SharesInCountOrderAndTheItemsFollowTheCounts) {
    store("ann", 3);
    store("bob", 1);
    CRobot robot(nullptr, menu);
    EXPECT_EQ(items(), (std::vector<std::string>{"500 ann\t75.0%", "501 bob\t25.0%"}));

    for (int i = 0; i < 3; ++i)
        robot.updateQuickPm("bob");
    robot.updateQuickPm("cy");
    EXPECT_EQ(items(), (std::vector<std::string>{"500 bob\t50.0%", "501 ann\t37.5%", "502 cy\t12.5%"}));
    EXPECT_EQ(stored("bob"), 4u);
    EXPECT_EQ(stored("cy"), 1u);
    EXPECT_STREQ(robot.quickPmId(0), "bob");
}

TEST_F(QuickPmMenuTest, TwentyItemsShareTheTotalOfEveryEntry) {
    // 25 partners of 4 conversations each: 100 in all, so each has 4.0%.
    for (int i = 0; i < 25; ++i)
        store("p" + std::to_string(10 + i), 4);
    CRobot robot(nullptr, menu);
    const std::vector<std::string> shown = items();
    ASSERT_EQ(shown.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(shown[i], std::to_string(500 + i) + " p" + std::to_string(10 + i) + "\t4.0%") << i;
    EXPECT_EQ(robot.quickPmId(20), nullptr);
}
