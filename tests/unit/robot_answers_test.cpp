#include "robot/answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// "<general>" first, as loading makes it, then three rules.
void fillRules(CAnswerList &list, bool generalEnabled = true) {
    list.push(GENERAL_ANSWER_NAME, "G", "GB", "shown on the page only", generalEnabled);
    list.push("friends", "F", "", "joanna mike", true);
    list.push("work", "W", "WB", "boss", false);
    list.push("late", "L", "LB", "mike", true);
}

std::vector<std::string> names(const CAnswerList &list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(list.atListIndex(i)->name);
    return out;
}

} // namespace

TEST(SelectAnswer, RuleForEachSender) {
    CAnswerList list;
    fillRules(list);
    const std::optional<std::string> none;
    struct Case {
        const char *sender;
        bool buzz;
        std::optional<std::string> want;
    } cases[] = {
        {"ann", false, "G"},       // inside "joanna": not named
        {"mike", false, "L"},      // named twice: the rule added last wins
        {"mike", true, "LB"},
        {"joanna", true, ""},      // an empty text is an empty reply, not no answer
        {"boss", false, none},     // a disabled match answers nobody ...
        {"boss", true, none},      // ... and does not fall back to "<general>"
        {"bos", true, "GB"},       // inside "boss": not named
        {"stranger", false, "G"},
        {"stranger", true, "GB"},
        {"Mike", false, "G"},      // case-sensitive
        {"shown", false, "G"},     // the general rule's targets never match
    };
    for (const auto &c : cases) {
        const auto got = selectAnswer(list, c.sender, c.buzz);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.sender << " " << c.buzz;
        if (got) {
            EXPECT_EQ(*got, *c.want) << c.sender << " " << c.buzz;
        }
    }
}

// Target IDs are typed freely: whatever is no Yahoo ID character parts them.
TEST(SelectAnswer, TargetsNameWholeIds) {
    struct Case {
        const char *targets;
        const char *sender;
        bool named;
    } cases[] = {
        {"ann", "ann", true},
        {"bob ann carl", "ann", true},
        {"bob,ann;carl", "ann", true},
        {"bob, ann\r\ncarl", "carl", true},
        {"\tann\t", "ann", true},
        {"<ann> (bob) \"carl\"", "bob", true},
        {"joanna ann", "ann", true}, // a later whole occurrence counts
        {"joanna", "ann", false},
        {"annie", "ann", false},
        {"ann_b", "ann", false},
        {"ann.b", "ann", false},
        {"ann@yahoo.com", "ann", false},
        {"ann@yahoo.com", "ann@yahoo.com", true},
        {"b-ann", "ann", false},
        {"b-ann", "b-ann", true},
        {"Ann", "ann", false}, // case-sensitive, as before
        {"ann bob", "ann bob", true},
        {"xann bob", "ann bob", false},
        {"", "ann", false},
        {"ann", "", false},
        {" ", "", false},
    };
    for (const auto &c : cases) {
        CAnswerList list;
        list.push(GENERAL_ANSWER_NAME, "G", "GB", "", true);
        list.push("rule", "R", "RB", c.targets, true);
        EXPECT_EQ(selectAnswer(list, c.sender, false), std::optional<std::string_view>(c.named ? "R" : "G"))
            << c.targets << " / " << c.sender;
    }
}

TEST(SelectAnswer, DisabledGeneralAnswersOnlyTheNamedSenders) {
    CAnswerList list;
    fillRules(list, false);
    EXPECT_FALSE(selectAnswer(list, "stranger", false));
    EXPECT_EQ(selectAnswer(list, "mike", false), std::optional<std::string_view>("L"));
}

TEST(SelectAnswer, NoRulesAnswerNobodyAndGeneralAloneAnswersEveryone) {
    CAnswerList list;
    EXPECT_FALSE(selectAnswer(list, "ann", false));
    list.push(GENERAL_ANSWER_NAME, "G", "GB", "ann", true);
    EXPECT_EQ(selectAnswer(list, "ann", true), std::optional<std::string_view>("GB"));
    EXPECT_EQ(selectAnswer(list, "bob", false), std::optional<std::string_view>("G"));
}

TEST(AnswerList, ShowsGeneralFirstThenTheRulesInTheOrderAdded) {
    CAnswerList list;
    fillRules(list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"<general>", "friends", "work", "late"}));
    EXPECT_EQ(list.head()->name, "late");
    EXPECT_EQ(list.general()->name, "<general>");
    EXPECT_EQ(list.atListIndex(4), nullptr);
}

TEST(AnswerList, DeleteByListItem) {
    struct Case {
        size_t item;
        const char *removed; // null: nothing happens
        std::vector<std::string> left;
    } cases[] = {
        {0, nullptr, {"<general>", "friends", "work", "late"}}, // "<general>" stays
        {3, "late", {"<general>", "friends", "work"}},          // the last item is the head
        {2, "work", {"<general>", "friends", "late"}},          // middle: neighbours relinked
        {1, "friends", {"<general>", "work", "late"}},
        {4, nullptr, {"<general>", "friends", "work", "late"}},
    };
    for (const auto &c : cases) {
        CAnswerList list;
        fillRules(list);
        const auto removed = list.unlinkListIndex(c.item);
        ASSERT_EQ(removed != nullptr, c.removed != nullptr) << c.item;
        if (removed) {
            EXPECT_EQ(removed->name, c.removed);
        }
        EXPECT_EQ(names(list), c.left) << c.item;
        EXPECT_EQ(list.size(), c.left.size());
        EXPECT_EQ(list.general()->name, "<general>");
    }
}

TEST(AnswerList, UnlinkByPredecessorNeverTakesTheTail) {
    CAnswerList list;
    fillRules(list);
    AnswerRecord *friends = list.atListIndex(1);
    EXPECT_EQ(list.unlink(friends), nullptr); // friends->next is "<general>"
    auto head = list.unlink(nullptr);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->name, "late");
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(list.head()->name, "work");

    CAnswerList alone;
    alone.push(GENERAL_ANSWER_NAME, "", "", "", true);
    EXPECT_EQ(alone.unlink(nullptr), nullptr);
    EXPECT_EQ(alone.size(), 1u);
}

TEST(AnswerList, FreesALongListWithoutRecursing) {
    CAnswerList list;
    list.push(GENERAL_ANSWER_NAME, "", "", "", true);
    for (int i = 0; i < 300000; ++i)
        list.push("r", "", "", "", true);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.head(), nullptr);
}

TEST(AnswerName, ValidAsOneRegistrySubkey) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"friends", true},
        {std::string(99, 'n'), true},  // exact fit
        {std::string(100, 'n'), false}, // one over: could never be enumerated back
        {"", false},
        {"work\\late", false}, // would address a deeper key
        {"\\", false},
        {std::string("a\0b", 3), false},
        {"with space and (marks)", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidAnswerName(c.name), c.valid) << c.name.size() << " " << c.name;
}
