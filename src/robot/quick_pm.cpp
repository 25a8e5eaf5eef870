#include "robot/quick_pm.h"

#include "base/text.h"
#include "robot/conversation.h"

#include <algorithm>
#include <limits>

bool CQuickPmList::addStored(std::string_view id, uint32_t data) {
    const size_t slot = used();
    if (slot == QUICK_PM_ENTRIES)
        return false;
    const auto count = static_cast<uint16_t>(data & 0xFFFF);
    if (count == 0 || !isYahooId(id))
        return true; // an empty entry, or one the menu must not offer
    entries_[slot].id.assign(id.substr(0, QUICK_PM_ID_MAX));
    entries_[slot].count = count;
    return true;
}

std::vector<std::string> CQuickPmList::finishLoading() {
    sort();
    std::vector<std::string> dropped;
    for (size_t i = QUICK_PM_KEPT; i < QUICK_PM_ENTRIES && entries_[i].count != 0; ++i) {
        dropped.push_back(std::move(entries_[i].id));
        entries_[i] = QuickPmEntry();
    }
    return dropped;
}

std::optional<uint16_t> CQuickPmList::countConversation(std::string_view id) {
    if (!isYahooId(id))
        return std::nullopt;
    const size_t n = used();
    size_t i = 0;
    while (i < n && entries_[i].id != id)
        ++i;
    if (i == QUICK_PM_ENTRIES)
        return std::nullopt;
    if (i == n)
        entries_[i].id.assign(id.substr(0, QUICK_PM_ID_MAX));
    if (entries_[i].count != std::numeric_limits<uint16_t>::max())
        ++entries_[i].count;
    const uint16_t count = entries_[i].count;
    sort();
    return count;
}

size_t CQuickPmList::used() const {
    size_t n = 0;
    while (n < QUICK_PM_ENTRIES && entries_[n].count != 0)
        ++n;
    return n;
}

uint32_t CQuickPmList::total() const {
    uint32_t sum = 0;
    for (const auto &e : entries_)
        sum += e.count;
    return sum;
}

size_t CQuickPmList::menuItemCount() const { return std::min(used(), QUICK_PM_MENU_ITEMS); }

std::string CQuickPmList::menuText(size_t i) const {
    const QuickPmEntry &e = entries_[i];
    const uint32_t sum = total();
    const double share = sum == 0 ? 0.0 : e.count * 100.0 / sum;
    char buf[QUICK_PM_MENU_TEXT_MAX + 1];
    const size_t n = formatCapped(buf, sizeof buf, "%s\t%.1f%%", e.id.c_str(), share);
    return std::string(buf, n);
}

void CQuickPmList::sort() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const QuickPmEntry &a, const QuickPmEntry &b) { return a.count > b.count; });
}
