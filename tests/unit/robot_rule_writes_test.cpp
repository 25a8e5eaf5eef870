#include "robot/rule_writes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr RuleValue E = RuleValue::Enabled, A = RuleValue::Answer, B = RuleValue::AnswerBuzz,
                    T = RuleValue::AnswerTarget;

struct Outcome {
    std::vector<RuleValue> tried;
    std::vector<std::string> reports; // "text|caption"
};

// Writes one rule where the write of failing (if any) is refused.
Outcome write(RuleWriter writer, bool quiet, std::optional<RuleValue> failing) {
    Outcome out;
    for (const RuleReport &r : writeRuleValues(writer, quiet, [&](RuleValue value) {
             out.tried.push_back(value);
             return value != failing;
         }))
        out.reports.push_back(std::string(r.text) + "|" + r.caption);
    return out;
}

} // namespace

TEST(RuleWrites, EveryFailedWriteIsReportedAndAFailedFlagEndsTheRule) {
    const std::optional<RuleValue> none;
    struct Case {
        RuleWriter writer;
        bool quiet;
        std::optional<RuleValue> failing;
        std::vector<RuleValue> tried;
        std::vector<std::string> reports;
    } cases[] = {
        {RuleWriter::Save, false, none, {E, A, B, T}, {}},
        {RuleWriter::Save, false, E, {E}, {"reg err 5124|er"}},
        {RuleWriter::Save, false, A, {E, A, B, T}, {"reg err 5163|er"}},
        {RuleWriter::Save, false, B, {E, A, B, T}, {"reg err 5201|er"}},
        {RuleWriter::Save, false, T, {E, A, B, T}, {"reg err 5239|er"}},
        // "<general>" is written the same way without a word.
        {RuleWriter::Save, true, E, {E}, {}},
        {RuleWriter::Save, true, A, {E, A, B, T}, {}},
        {RuleWriter::Create, false, none, {E, A, B, T}, {}},
        {RuleWriter::Create, false, E, {E}, {"reg err # 3284|er"}},
        {RuleWriter::Create, false, A, {E, A}, {"reg error # 3342|err"}},
        {RuleWriter::Create, false, B, {E, A, B}, {"reg error # 3397|err"}},
        {RuleWriter::Create, false, T, {E, A, B, T}, {"reg error # 3451|err"}},
    };
    for (const Case &c : cases) {
        const Outcome out = write(c.writer, c.quiet, c.failing);
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(out.tried, c.tried) << "row " << row;
        EXPECT_EQ(out.reports, c.reports) << "row " << row;
    }
}

TEST(RuleWrites, ASavedRuleWhoseWritesAllFailReportsEachText) {
    std::vector<std::string> reports;
    for (const RuleReport &r : writeRuleValues(RuleWriter::Save, false, [](RuleValue v) { return v == E; }))
        reports.push_back(r.text);
    EXPECT_EQ(reports, (std::vector<std::string>{"reg err 5163", "reg err 5201", "reg err 5239"}));
}
