// libFuzzer harness: the Quick PM list is loaded from registry values named by
// other people's IDs, each with any 32-bit number, then counts conversations.
#include "robot/conversation.h"
#include "robot/quick_pm.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkList(const CQuickPmList &list) {
    const size_t used = list.used();
    uint32_t sum = 0;
    for (size_t i = 0; i < QUICK_PM_ENTRIES; ++i) {
        const QuickPmEntry &e = list.entry(i);
        if ((i < used) != (e.count != 0) || e.id.size() > QUICK_PM_ID_MAX || (i < used && !isYahooId(e.id)))
            std::abort();
        if (i > 0 && e.count > list.entry(i - 1).count)
            std::abort(); // most frequent first
        sum += e.count;
    }
    const size_t items = list.menuItemCount();
    if (sum != list.total() || items > QUICK_PM_MENU_ITEMS)
        std::abort();
    for (size_t i = 0; i < items; ++i)
        if (list.menuText(i).size() > QUICK_PM_MENU_TEXT_MAX)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    CQuickPmList list;
    const size_t stored = in.ConsumeIntegralInRange<size_t>(0, QUICK_PM_ENTRIES + 10);
    size_t taken = 0;
    for (size_t i = 0; i < stored; ++i) {
        const std::string id = in.ConsumeRandomLengthString(QUICK_PM_ID_MAX + 30);
        const auto count = in.ConsumeIntegral<uint32_t>();
        if (!list.addStored(id, count))
            break;
        taken += (count & 0xFFFF) != 0 && isYahooId(id);
    }
    const size_t dropped = list.finishLoading().size();
    if (dropped != (taken > QUICK_PM_KEPT ? taken - QUICK_PM_KEPT : 0) || list.used() != taken - dropped)
        std::abort();
    checkList(list);

    while (in.remaining_bytes() > 0) {
        const std::string id = in.ConsumeRandomLengthString(QUICK_PM_ID_MAX);
        const size_t before = list.used();
        const auto count = list.countConversation(id);
        if (!isYahooId(id) ? count.has_value() : !count && before < QUICK_PM_ENTRIES)
            std::abort();
        if (count) {
            // The entry of id now holds the count given.
            const size_t used = list.used();
            size_t i = 0;
            while (i < used && list.entry(i).id != id)
                ++i;
            if (i == used || list.entry(i).count != *count || *count == 0)
                std::abort();
        }
        checkList(list);
    }
    return 0;
}
