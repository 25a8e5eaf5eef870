#include "robot/quick_pm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Counts = std::vector<std::pair<std::string, uint16_t>>;

Counts entries(const CQuickPmList &list) {
    Counts out;
    for (size_t i = 0; i < list.used(); ++i)
        out.emplace_back(list.entry(i).id, list.entry(i).count);
    return out;
}

std::vector<std::string> menu(const CQuickPmList &list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.menuItemCount(); ++i)
        out.push_back(list.menuText(i));
    return out;
}

} // namespace

TEST(QuickPm, FirstConversationIsAHundredPercent) {
    CQuickPmList list;
    list.finishLoading();
    EXPECT_TRUE(menu(list).empty());
    EXPECT_EQ(list.countConversation("ann"), std::optional<uint16_t>(1));
    EXPECT_EQ(menu(list), std::vector<std::string>{"ann\t100.0%"});
}

TEST(QuickPm, SharesInCountOrder) {
    CQuickPmList list;
    list.countConversation("ann");
    for (int i = 0; i < 3; ++i)
        list.countConversation("bob");
    EXPECT_EQ(menu(list), (std::vector<std::string>{"bob\t75.0%", "ann\t25.0%"}));
    EXPECT_EQ(list.total(), 4u);
}

TEST(QuickPm, EqualCountsKeepTheirOrder) {
    CQuickPmList list;
    list.addStored("a", 2);
    list.addStored("b", 5);
    list.addStored("c", 2);
    list.addStored("d", 5);
    list.finishLoading();
    EXPECT_EQ(entries(list), (Counts{{"b", 5}, {"d", 5}, {"a", 2}, {"c", 2}}));
    // c reaching a's count does not pass it; passing it does.
    list.countConversation("a");
    list.countConversation("c");
    EXPECT_EQ(entries(list), (Counts{{"b", 5}, {"d", 5}, {"a", 3}, {"c", 3}}));
    list.countConversation("c");
    EXPECT_EQ(entries(list), (Counts{{"b", 5}, {"d", 5}, {"c", 4}, {"a", 3}}));
}

TEST(QuickPm, StoredValues) {
    struct Case {
        uint32_t data;
        uint16_t count; // 0: no entry
    } cases[] = {
        {1, 1}, {0xFFFF, 0xFFFF}, {0x10003, 3}, {0x10000, 0}, {0, 0},
    };
    for (const auto &c : cases) {
        CQuickPmList list;
        EXPECT_TRUE(list.addStored("ann", c.data));
        list.finishLoading();
        const Counts want = c.count ? Counts{{"ann", c.count}} : Counts{};
        EXPECT_EQ(entries(list), want) << c.data;
    }
    CQuickPmList cut;
    cut.addStored(std::string(120, 'x'), 1);
    EXPECT_EQ(cut.entry(0).id, std::string(QUICK_PM_ID_MAX, 'x'));
}

TEST(QuickPm, StartKeepsTheFiftyMostFrequent) {
    CQuickPmList list;
    for (int i = 0; i < 60; ++i) // id<i> talked to i + 1 times
        ASSERT_TRUE(list.addStored("id" + std::to_string(i), static_cast<uint32_t>(i + 1)));
    const std::vector<std::string> dropped = list.finishLoading();
    std::vector<std::string> want;
    for (int i = 9; i >= 0; --i)
        want.push_back("id" + std::to_string(i));
    EXPECT_EQ(dropped, want);
    EXPECT_EQ(list.used(), QUICK_PM_KEPT);
    EXPECT_EQ(list.entry(0).id, "id59");
    EXPECT_EQ(list.entry(49).id, "id10");
    // The emptied entries take new partners again.
    EXPECT_EQ(list.countConversation("new"), std::optional<uint16_t>(1));
    EXPECT_EQ(list.entry(50).id, "new");
}

TEST(QuickPm, The101stPartnerIsNotCounted) {
    CQuickPmList list;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(list.addStored("id" + std::to_string(i), 2));
    EXPECT_FALSE(list.addStored("more", 2));
    // A start would trim; within a run the list can fill up.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(list.countConversation("id" + std::to_string(i)));
    EXPECT_EQ(list.countConversation("stranger"), std::nullopt);
    EXPECT_EQ(list.used(), 100u);
    EXPECT_EQ(list.total(), 300u);
    EXPECT_EQ(list.countConversation("id7"), std::optional<uint16_t>(4));
    EXPECT_EQ(list.entry(0).id, "id7");
}

TEST(QuickPm, NoIdCountsNothing) {
    CQuickPmList list;
    EXPECT_EQ(list.countConversation(""), std::nullopt);
    EXPECT_EQ(list.used(), 0u);
}

TEST(QuickPm, CountStopsAtItsHighestValue) {
    CQuickPmList list;
    list.addStored("ann", 0xFFFE);
    list.addStored("bob", 1);
    list.finishLoading();
    EXPECT_EQ(list.countConversation("ann"), std::optional<uint16_t>(0xFFFF));
    EXPECT_EQ(list.countConversation("ann"), std::optional<uint16_t>(0xFFFF)); // no wrap to empty
    EXPECT_EQ(entries(list), (Counts{{"ann", 0xFFFF}, {"bob", 1}}));
    // The total no longer fits 16 bits, the shares still add up.
    list.countConversation("bob");
    EXPECT_EQ(list.total(), 0x10001u);
    EXPECT_EQ(menu(list), (std::vector<std::string>{"ann\t100.0%", "bob\t0.0%"}));
}

TEST(QuickPm, MenuShowsTheFirstTwentyAgainstTheWholeTotal) {
    CQuickPmList list;
    for (int i = 0; i < 25; ++i)
        list.addStored("id" + std::to_string(i), 4);
    list.finishLoading();
    ASSERT_EQ(list.menuItemCount(), QUICK_PM_MENU_ITEMS);
    EXPECT_EQ(list.menuText(0), "id0\t4.0%");
    EXPECT_EQ(list.menuText(19), "id19\t4.0%");
}

TEST(QuickPm, MenuTextIsBoundedAndTheIdIsNoFormat) {
    struct Case {
        std::string id;
        std::string want; // empty: never on the menu
    } cases[] = {
        {"%s%n%d", ""},
        {std::string(92, 'i'), std::string(92, 'i') + "\t100.0%"}, // exact fit: 99 characters
        {std::string(93, 'i'), std::string(93, 'i') + "\t100.0"},  // one over
        {std::string(99, 'i'), std::string(99, 'i')},
    };
    for (const auto &c : cases) {
        CQuickPmList list;
        list.countConversation(c.id);
        ASSERT_EQ(list.menuItemCount(), c.want.empty() ? 0u : 1u) << c.id.size();
        if (!c.want.empty()) {
            EXPECT_EQ(list.menuText(0), c.want) << c.id.size();
        }
    }
}

// Its address goes to the shell as "ymsgr:sendIM?<id>": an ID with anything
// else could add to that address.
TEST(QuickPm, OnlyYahooIdsAreCountedOrLoaded) {
    struct Case {
        std::string id;
        bool taken;
    } cases[] = {
        {"ann", true},
        {"Ann_Smith.2@yahoo.com", true},
        {"bob-smith", true},
        {"a", true},
        {"", false},
        {"bob smith", false},
        {"ann&foo=bar", false},
        {"ann?x", false},
        {"ann%20", false},
        {"ann\"", false},
        {"ann/../x", false},
        {"ann:x", false},
        {"ann\tx", false},
        {std::string("ann\0x", 5), false},
        {"ann\xE9", false}, // letters are ASCII ones
    };
    for (const auto &c : cases) {
        CQuickPmList counted;
        EXPECT_EQ(counted.countConversation(c.id).has_value(), c.taken) << c.id;
        EXPECT_EQ(counted.used(), c.taken ? 1u : 0u) << c.id;

        CQuickPmList loaded;
        EXPECT_TRUE(loaded.addStored(c.id, 3)) << c.id;
        EXPECT_TRUE(loaded.finishLoading().empty()) << c.id;
        EXPECT_EQ(loaded.used(), c.taken ? 1u : 0u) << c.id;
    }
}
