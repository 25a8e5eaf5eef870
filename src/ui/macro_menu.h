#pragma once
// The macro menu of the macro edits and the sizing of the status box's
// drop-down list: the texts and numbers, without the windows.
#include "status/macros.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int MACRO_MENU_FIRST = 1;     // macro i is command i + 1
constexpr int MACRO_PRESET_FIRST = 100; // presets are 100..103
constexpr size_t MACRO_MENU_ROBOT_ITEMS = MACRO_COUNT;
constexpr size_t MACRO_MENU_STATUS_ITEMS = STATUS_MACRO_COUNT;

// "name\tvalue" of macro i (i < MACRO_COUNT); an absent value leaves nothing after the tab.
std::string macroMenuItem(size_t i, const CMacroValues &values);

// The caption of preset p (p < 4) with the current values after its tab.
std::string presetMenuItem(size_t p, const CMacroValues &values);

// The text a menu command types at the caret, or null for any other command.
const char *macroMenuInsertion(int command);

// Size of the dropped-down list, shared by the program's one status box.
struct ListSize {
    uint16_t w = 455;
    uint16_t h = 195;
};

// The size kept once the user has dragged the list's window to width x height.
ListSize listSizeAfterDrag(long width, long height);

enum class ListCursor { kArrow, kSizeWE, kSizeNS };

// The cursor over the list at signed client point (x, y): the sizing cursors
// on the three pixels just inside the list's borders.
ListCursor listCursor(int x, int y, ListSize size);
