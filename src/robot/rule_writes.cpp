#include "robot/rule_writes.h"

#include <cstddef>
#include <iterator>

namespace {
constexpr RuleValue kStoredOrder[] = {RuleValue::Enabled, RuleValue::Answer, RuleValue::AnswerBuzz,
                                      RuleValue::AnswerTarget};

// Indexed by RuleValue.
constexpr RuleReport kSaveReports[] = {
    {"reg err 5124", "er"},
    {"reg err 5163", "er"},
    {"reg err 5201", "er"},
    {"reg err 5239", "er"},
};
constexpr RuleReport kCreateReports[] = {
    {"reg err # 3284", "er"},
    {"reg error # 3342", "err"},
    {"reg error # 3397", "err"},
    {"reg error # 3451", "err"},
};
static_assert(std::size(kSaveReports) == std::size(kStoredOrder) && std::size(kCreateReports) == std::size(kStoredOrder));
} // namespace

std::vector<RuleReport> writeRuleValues(RuleWriter writer, bool quiet, const std::function<bool(RuleValue)> &write) {
    const RuleReport *reports = writer == RuleWriter::Create ? kCreateReports : kSaveReports;
    std::vector<RuleReport> failed;
    for (RuleValue value : kStoredOrder) {
        if (write(value))
            continue;
        if (!quiet)
            failed.push_back(reports[static_cast<size_t>(value)]);
        if (value == RuleValue::Enabled || writer == RuleWriter::Create)
            break;
    }
    return failed;
}
