#include "robot/answers.h"
#include "robot/reply.h"
#include "status/clock.h"
#include "status/macros.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(RobotMacros, IdNameAndBuzzOffInThatOrder) {
    struct Case {
        std::string text, id, name, buzzOff, want;
    } cases[] = {
        {"Hi %name% (%ID%)", "ann", "Ann", "", "Hi Ann (ann)"},
        {"%ID%%ID%", "a", "", "", "aa"},
        {"%ID%", "%ID%x", "", "", "%ID%x"},          // a value is not searched for its own name
        {"%ID%", "a%name%", "N", "", "aN"},          // ... but for the names that follow
        {"%name%", "n", "%ID%", "", "%ID%"},         // never for the names before
        {"%buzzOff%", "", "", "%buzzOff%!", "%buzzOff%!"},
        {"%buzzOff% and %buzzOff%", "", "", "go away", "go away and go away"}, // one text per reply
        {"Hello %name%%buzzOff%", "ann", "Ann", "", "Hello Ann"},              // no buzzOff texts
        {"%id% %Name% %buzzoff% %ID", "ann", "Ann", "zz", "%id% %Name% %buzzoff% %ID"},
        {"%na%ID%me%", "ann", "X", "", "%naannme%"},
        {"%cH% stays", "%mT%", "", "", "%cH% stays"},
        {"", "ann", "Ann", "zz", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expandRobotMacros(c.text, c.id, c.name, c.buzzOff), c.want) << c.text;
}

TEST(RobotMacros, ReplyCutAt699Characters) {
    const std::string x695(695, 'x');
    struct Case {
        std::string text, id, want;
    } cases[] = {
        {std::string(699, 'x'), "", std::string(699, 'x')}, // exact fit
        {std::string(700, 'x'), "", std::string(699, 'x')}, // one over
        {x695 + "%ID%", "abcd", x695 + "abcd"},             // exact fit after expansion
        {x695 + "%ID%", "abcdef", x695 + "abcd"},
        {x695 + "%ID%", "", x695},
        {std::string(698, 'x') + "%ID%", "ab", std::string(698, 'x') + "%"}, // the name is cut off first
    };
    for (const auto &c : cases)
        EXPECT_EQ(expandRobotMacros(c.text, c.id, "", ""), c.want) << c.text.size() << " " << c.id;
}

namespace {

// The status expansion over fixed values: 14:07:38, message line "back at %cH%".
class ComposeReplyTest : public testing::Test {
protected:
    ComposeReplyTest() {
        values.setTimes(14, 7, 38, 0, DEFAULT_SECONDS_STEP);
        values.setMessageLine("back at %cH%");
        answers.push(GENERAL_ANSWER_NAME, "Away, %name%. %buzzOff%", "%buzzOff%", "", true);
        answers.push("friends", "At %cH%:%cM% for %name% (%ID%)", "!%cH% %ID%", "ann bob", true);
        answers.push("off", "not sent", "not sent", "carl", false);
    }
    ComposedReply compose(std::string_view title, bool isBuzz, std::string_view buzzOff) {
        return composeReply(title, isBuzz, answers, [this](const std::string &t) { return expandMacros(t, values); },
                            buzzOff);
    }

    CMacroValues values;
    CAnswerList answers;
};

} // namespace

TEST_F(ComposeReplyTest, SenderRuleAndExpandedText) {
    const std::optional<std::string> none;
    struct Case {
        std::string title;
        bool buzz;
        std::string buzzOff;
        std::string senderId;
        std::optional<std::string> reply;
    } cases[] = {
        {"Ann Smith (ann) - Instant Message", false, "", "ann", "At 14:07 for Ann Smith (ann)"},
        {"Ann Smith (ann) - Instant Message", true, "zz", "ann", " ann"},
        {"dora - Instant Message", false, "", "dora", "Away, dora. "}, // no buzzOff texts loaded
        {"dora - Instant Message", true, "go away", "dora", "go away"},
        {"Carl (carl) - Instant Message", false, "", "carl", none}, // disabled rule
        {"a title without any separator", false, "", "", none},
        {"%cH% (%msg%) - Instant Message", false, "%rD%", "%msg%", "Away, %cH%. %rD%"}, // sent as written
        {std::string(70, 'i') + " - Instant Message", false, "", std::string(59, 'i'),
         "Away, " + std::string(63, 'i') + ". "},
    };
    for (const auto &c : cases) {
        const ComposedReply got = compose(c.title, c.buzz, c.buzzOff);
        EXPECT_EQ(got.senderId, c.senderId) << c.title;
        EXPECT_EQ(got.reply, c.reply) << c.title;
    }
    EXPECT_EQ(values.value(MACRO_ROBOT_ID), "User ID"); // the table's placeholders stay
}

TEST_F(ComposeReplyTest, LongStatusValuesStillGiveAtMost699) {
    values.setMessageLine(std::string(249, 'm'));
    answers.push("long", "%msg%%msg%%msg% %ID% %name%", "", "ann", true);
    const auto got = compose("Ann (ann) - Instant Message", false, "");
    ASSERT_TRUE(got.reply);
    EXPECT_EQ(*got.reply, std::string(699, 'm'));
}

TEST_F(ComposeReplyTest, TheRulesTextGoesToTheStatusExpansionAsStored) {
    std::vector<std::string> handed;
    const auto got = composeReply("Bob (bob) - Instant Message", false, answers,
                                  [&](const std::string &t) {
                                      handed.push_back(t);
                                      return std::string("%ID%!");
                                  },
                                  "");
    EXPECT_EQ(handed, std::vector<std::string>{"At %cH%:%cM% for %name% (%ID%)"});
    EXPECT_EQ(got.reply, std::optional<std::string>("bob!"));
}

TEST(BuzzOffFile, OneTextPerPiece) {
    using Texts = std::vector<std::string>;
    const std::string long254(254, 'x');
    struct Case {
        std::string data;
        Texts want;
    } cases[] = {
        {"one\ntwo\nthree\n", {"one", "two", "three", ""}}, // a final break gives an empty text
        {"one\r\ntwo\r\nthree", {"one", "two", "three"}},
        {"", {""}},                                          // an empty file gives one empty text
        {"\n", {"", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"a\rb\n", {"a\rb", ""}},               // a lone CR is text
        {long254 + "\nz", {long254, "z"}},      // exactly 254: one text
        {long254, {long254}},
        {long254 + "\r\nz", {long254, "z"}},
        {long254 + "yy\nz", {long254, "yy", "z"}}, // longer: the rest is the next text
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseBuzzOff(c.data), c.want) << c.data.size();
}

TEST(BuzzOffFile, AtMost100Texts) {
    std::string lines;
    for (int i = 0; i < 99; ++i)
        lines += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(parseBuzzOff(lines).size(), 100u); // 99 lines and the empty piece after them
    EXPECT_EQ(parseBuzzOff(lines + "last").back(), "last");
    const auto texts = parseBuzzOff(lines + "last\nignored\n");
    ASSERT_EQ(texts.size(), 100u);
    EXPECT_EQ(texts.back(), "last");
}

TEST(BuzzOffFile, ReadingTheBoundedPrefixGivesTheSameTexts) {
    // The longest texts with CR LF use up the most bytes per text.
    std::string worst;
    for (int i = 0; i < 150; ++i)
        worst += std::string(254, static_cast<char>('a' + i % 26)) + "\r\n";
    ASSERT_GT(worst.size(), BUZZOFF_READ_MAX);
    EXPECT_EQ(parseBuzzOff(worst.substr(0, BUZZOFF_READ_MAX)), parseBuzzOff(worst));
    std::string wrapped(BUZZOFF_READ_MAX + 500, 'w');
    EXPECT_EQ(parseBuzzOff(wrapped.substr(0, BUZZOFF_READ_MAX)), parseBuzzOff(wrapped));
}

TEST(BuzzOffChoice, PicksByTheRandomNumber) {
    const std::vector<std::string> texts = {"a", "b", "c"};
    EXPECT_EQ(chooseBuzzOff({}, 12345), "");
    EXPECT_EQ(chooseBuzzOff(texts, 0), "a");
    EXPECT_EQ(chooseBuzzOff(texts, 2), "c");
    EXPECT_EQ(chooseBuzzOff(texts, 3), "a");
    EXPECT_EQ(chooseBuzzOff(texts, 0xFFFFFFFFu), "a"); // 2^32 - 1 is a multiple of 3
}
