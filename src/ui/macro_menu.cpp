#include "ui/macro_menu.h"

#include <algorithm>
#include <array>

namespace {

constexpr size_t kPresetCount = 4;

// Each preset's menu text: a picture whose "%s" are the values named beside it, in order.
struct PresetItem {
    const char *picture;
    std::array<size_t, 4> values;
};
constexpr std::array<PresetItem, kPresetCount> kPresetItems = {{
    {"Current time\t%s:%s", {MACRO_TIME_HOUR, MACRO_TIME_MINUTE}},
    {"Return time\t%sh %s'", {MACRO_CLOCK_HOURS, MACRO_CLOCK_MINUTES}},
    {"Song [bitrate/mode/samplerate]\t%s [%s/%s/%s]", {13, 14, 15, 16}},          // mT mB mC mF
    {"Progress movie [duration] - player\t%s %s [%s] - %s", {20, 13, 9, 18}},    // mTB mT mD mVer
}};

bool within(int v, int from, int to) {
    return v >= from && v <= to;
}

} // namespace

std::string macroMenuItem(size_t i, const CMacroValues &values) {
    std::string item = macroNames()[i];
    item += '\t';
    item += values.value(i);
    return item;
}

std::string presetMenuItem(size_t p, const CMacroValues &values) {
    // The values are put in by hand: they are never read as a format.
    const PresetItem &preset = kPresetItems[p];
    std::string item;
    size_t next = 0;
    for (const char *c = preset.picture; *c; ++c) {
        if (c[0] == '%' && c[1] == 's') {
            item += values.value(preset.values[next++]);
            ++c;
        } else {
            item += *c;
        }
    }
    return item;
}

const char *macroMenuInsertion(int command) {
    if (command >= MACRO_MENU_FIRST && command < MACRO_MENU_FIRST + static_cast<int>(MACRO_COUNT))
        return macroNames()[static_cast<size_t>(command - MACRO_MENU_FIRST)];
    if (command >= MACRO_PRESET_FIRST && command < MACRO_PRESET_FIRST + static_cast<int>(kPresetCount))
        return macroPresets()[static_cast<size_t>(command - MACRO_PRESET_FIRST)].text;
    return nullptr;
}

ListSize listSizeAfterDrag(long width, long height) {
    ListSize size;
    size.w = static_cast<uint16_t>(std::clamp(width - 5, 0L, 0xFFFFL));
    size.h = static_cast<uint16_t>(std::clamp(height - 5, 30L, 0xFFFFL));
    return size;
}

ListCursor listCursor(int x, int y, ListSize size) {
    if (within(x, -3, -1) || within(x, size.w - 3, size.w - 1))
        return ListCursor::kSizeWE;
    if (within(y, -3, -1) || within(y, size.h - 3, size.h - 1))
        return ListCursor::kSizeNS;
    return ListCursor::kArrow;
}
