#include "base/wide_text_win.h"

#include <windows.h>

#include <climits>

std::u16string utf16FromAnsi(std::string_view ansi) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");
    if (ansi.empty() || ansi.size() > INT_MAX)
        return {};
    const int bytes = static_cast<int>(ansi.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, &wide[0], units);
    return std::u16string(wide.begin(), wide.end());
}
