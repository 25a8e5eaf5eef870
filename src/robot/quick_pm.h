#pragma once
// The Quick PM list: conversations counted per Yahoo ID, most frequent first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t QUICK_PM_ENTRIES = 100;
constexpr size_t QUICK_PM_KEPT = 50;       // what a start keeps of the stored list
constexpr size_t QUICK_PM_MENU_ITEMS = 20;
constexpr size_t QUICK_PM_ID_MAX = 99;
constexpr size_t QUICK_PM_MENU_TEXT_MAX = 99;
constexpr int QUICK_PM_FIRST_COMMAND = 500;

struct QuickPmEntry {
    std::string id;
    uint16_t count = 0; // 0: the entry is empty
};

// `quickPm`: used entries first, sorted by count, highest first, ties in the
// order they had.
class CQuickPmList {
public:
    // Loading: one stored value (name, data); the count is the low 16 bits
    // and the name is cut to QUICK_PM_ID_MAX. A name that is no Yahoo ID is
    // left out, as its address could carry more than an ID. False once all
    // entries are taken.
    bool addStored(std::string_view id, uint32_t data);
    // End of loading: sorts, then empties every used entry past the first
    // QUICK_PM_KEPT and returns their IDs, whose stored values go.
    std::vector<std::string> finishLoading();

    // One conversation with id: its new count, to be stored under id, or
    // nothing when nothing was counted (id is no Yahoo ID, or no entry is
    // left for a new one). A count stays at its highest value rather than wrap to empty.
    std::optional<uint16_t> countConversation(std::string_view id);

    size_t used() const;
    const QuickPmEntry &entry(size_t i) const { return entries_[i]; }
    // Sum of all counts; a 16-bit sum would wrap and break the percentages.
    uint32_t total() const;

    // Menu items: entries 0 .. menuItemCount() - 1 with command
    // QUICK_PM_FIRST_COMMAND + i and text "ID\tshare%".
    size_t menuItemCount() const;
    std::string menuText(size_t i) const;

private:
    void sort();

    std::array<QuickPmEntry, QUICK_PM_ENTRIES> entries_;
};
