#pragma once
// MSN Messenger's now-playing message and presence commands. Free of Win32.
#include <cstddef>
#include <string>
#include <string_view>

namespace msn {

constexpr char kUiManagerClass[] = "MsnMsgrUIManager"; // takes the now-playing message
constexpr char kPresenceClass[] = "MSBLWindowClass";   // takes the presence commands
constexpr unsigned long kNowPlayingCode = 0x547;       // dwData of the WM_COPYDATA
constexpr size_t kTextMax = 248;                       // status text, UTF-16 units
constexpr size_t kCategoryMax = 9;                     // icon category, UTF-16 units
constexpr unsigned kCmdAvailable = 40167;

} // namespace msn

// The icon the user chose for MSN Messenger: the icon list's selection (-1 for
// none) and, above 0, the item's text.
struct MsnIcon {
    int selection = -1;
    std::u16string text;
};

// The category named by the icon combo: "Empty" for selection 0 or none,
// otherwise the combo's text.
std::u16string_view msnCategory(int selection, std::u16string_view comboText);

// "\0<category>\0<1|0>\0{1} - {0}\0\0<text>\0", each \0 being a backslash and
// a zero. Category and text are cut to their limits at a character boundary.
std::u16string buildNowPlaying(std::u16string_view category, bool on, std::u16string_view text);

// The payload that takes the now-playing text away.
std::u16string buildNowPlayingClear();

// The presence command for standard status i (0 to 10), 0 for any other i.
unsigned msnPresenceCommand(int i);
