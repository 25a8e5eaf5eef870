#include "robot/answers.h"
#include "robot/robot_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Found by argument-dependent lookup, so outside the unnamed namespace.
std::ostream &operator<<(std::ostream &os, const RobotListRecord &r) {
    return os << "{" << r.name << "|" << r.answer << "|" << r.answerBuzz << "|" << r.enabled << "|"
              << r.answerTarget << "}";
}

namespace {

RobotListRecord record(const AnswerRecord &r) {
    return {r.name, r.answer, r.answerBuzz, r.enabled, r.answerTarget};
}

} // namespace

TEST(RobotListWriter, RecordsFromTheNewestRuleToGeneral) {
    CAnswerList list;
    list.push(GENERAL_ANSWER_NAME, "Away", "%buzzOff%", "all others", true);
    list.push("friends", "Hi %name%\r\nback soon", "", "ann bob", false);
    list.push("work", "line\none", "b", "boss", true);
    EXPECT_EQ(writeRobotList(list),
              "work\x02line\r\none\x02" "b\x02" "1\x02" "boss\x03"
              "friends\x02Hi %name%\r\r\nback soon\x02\x02" "0\x02" "ann bob\x03"
              "<general>\x02" "Away\x02%buzzOff%\x02" "1\x02" "all others\x03");
    CAnswerList none;
    EXPECT_EQ(writeRobotList(none), "");
}

TEST(RobotListWriter, SeparatorBytesInsideAFieldAreLeftOut) {
    const RobotListRecord r{"na\x03me", "a\x02nswer", "\x03", true, "t\x02\x03"};
    EXPECT_EQ(writeRobotListRecord(r), "name\x02" "answer\x02\x02" "1\x02t\x03");
}

TEST(RobotListReader, Records) {
    using Records = std::vector<RobotListRecord>;
    struct Case {
        std::string bytes;
        Records want;
    } cases[] = {
        {"", {}},
        {std::string("n\x02" "a\x02" "b\x02" "1\x02" "t\x03"), {{"n", "a", "b", true, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02" "0\x02" "t\x03"), {{"n", "a", "b", false, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02" "01\x02" "t\x03"), {{"n", "a", "b", false, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02" "7\x02" "t\x03"), {{"n", "a", "b", true, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02" " 0\x02" "t\x03"), {{"n", "a", "b", true, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02\x02" "t\x03"), {{"n", "a", "b", true, "t"}}}, // empty flag
        {std::string("n\x03"), {{"n", "", "", true, ""}}},                                  // missing fields
        {std::string("n\x02" "a\x03"), {{"n", "a", "", true, ""}}},
        {std::string("n\x02\x02" "b\x02" "1\x02" "t\x03"), {{"n", "", "b", true, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02" "1\x02" "t\x02" "extra\x03"), {{"n", "a", "b", true, "t"}}},
        {std::string("n\x02" "a\x02" "b\x02" "0\x02" "t"), {{"n", "a", "b", false, "t"}}}, // no final 0x03
        {std::string("one\x03" "two\x03"), {{"one", "", "", true, ""}, {"two", "", "", true, ""}}},
        {std::string("one\x03\x02" "x\x03" "two\x03"), {{"one", "", "", true, ""}}}, // no name: stop
        {std::string("\x03" "two\x03"), {}},
        {std::string("n\x02l1\r\nl2\x02" "a\rb\x02" "1\x02" "x\r\r\ny\x03"),
         {{"n", "l1\nl2", "a\rb", true, "x\r\ny"}}}, // CR LF is read as LF, a lone CR stays
        {std::string("n\r\n\x03"), {{"n\n", "", "", true, ""}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readRobotList(c.bytes), c.want) << c.bytes;
}

TEST(RobotListReader, TextsCutToTheRuleLimitsNamesKeptWhole) {
    struct Case {
        size_t answer, buzz, target, name;
    } cases[] = {
        {699, 699, 399, 99},  // exact fit
        {700, 700, 400, 100}, // one over
        {0, 0, 0, 1},
        {5000, 1, 1000, 300},
    };
    for (const auto &c : cases) {
        const std::string bytes = std::string(c.name, 'n') + "\x02" + std::string(c.answer, 'a') + "\x02" +
                                  std::string(c.buzz, 'b') + "\x02" "1\x02" + std::string(c.target, 't') + "\x03";
        const auto records = readRobotList(bytes);
        ASSERT_EQ(records.size(), 1u) << c.answer;
        EXPECT_EQ(records[0].name.size(), c.name);
        EXPECT_EQ(records[0].answer.size(), std::min<size_t>(c.answer, ANSWER_TEXT_MAX));
        EXPECT_EQ(records[0].answerBuzz.size(), std::min<size_t>(c.buzz, ANSWER_TEXT_MAX));
        EXPECT_EQ(records[0].answerTarget.size(), std::min<size_t>(c.target, ANSWER_TARGET_MAX));
        EXPECT_EQ(isValidAnswerName(records[0].name), c.name <= ANSWER_NAME_MAX);
    }
}

// Longest texts a rule can hold make a record far over 1023 bytes; cut there,
// its tail would be read as a rule of its own and overwrite another one.
TEST(RobotListRoundTrip, LongRecordsStayWhole) {
    CAnswerList list;
    list.push(GENERAL_ANSWER_NAME, "G", "GB", "", true);
    list.push("long", std::string(ANSWER_TEXT_MAX, 'a'), "tail<general>\x02" "evil", std::string(ANSWER_TARGET_MAX, 't'),
              false);
    list.push("<general>x", std::string(600, 'x') + "\n" + std::string(98, 'y'), std::string(ANSWER_TEXT_MAX, 'b'),
              "ann", true);
    const std::string bytes = writeRobotList(list);
    ASSERT_GT(bytes.size(), 2 * 1023u);
    const auto records = readRobotList(bytes);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], record(*list.atListIndex(2)));
    EXPECT_EQ(records[1].name, "long");
    EXPECT_EQ(records[1].answerBuzz, "tail<general>evil");
    EXPECT_FALSE(records[1].enabled);
    EXPECT_EQ(records[1].answerTarget, std::string(ANSWER_TARGET_MAX, 't'));
    EXPECT_EQ(records[2], record(*list.general()));
}

TEST(RobotListRoundTrip, GeneralAndTwoRulesComeBackAsTheyWere) {
    CAnswerList list;
    list.push(GENERAL_ANSWER_NAME, "Away\r\nback at %cH%", "%buzzOff%", "others", false);
    list.push("friends", "Hi %name%!", "", "joanna mike", true); // empty buzz answer
    list.push("work", "", "", "", false);
    const auto records = readRobotList(writeRobotList(list));
    ASSERT_EQ(records.size(), 3u);
    size_t generals = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i], record(*list.atListIndex(2 - i))) << i;
        generals += records[i].name == GENERAL_ANSWER_NAME;
    }
    EXPECT_EQ(generals, 1u);
}
