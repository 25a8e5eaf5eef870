#include "base/top_windows_win.h"

#include <windows.h>

namespace {

constexpr int kClassNameMax = 256; // the longest class name the system registers
constexpr int kTitleMax = 256;     // longer titles match no wanted title anyway

BOOL CALLBACK addWindow(HWND window, LPARAM lParam) {
    reinterpret_cast<std::vector<WindowId> *>(lParam)->push_back(reinterpret_cast<WindowId>(window));
    return TRUE;
}

std::vector<WindowId> listWindows() {
    std::vector<WindowId> windows;
    // Not EnumWindows: it asks after each window whether it still exists.
    EnumDesktopWindows(nullptr, addWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string classOf(WindowId window) {
    char name[kClassNameMax + 1] = "";
    const int n = GetClassNameA(reinterpret_cast<HWND>(window), name, sizeof name);
    return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string titleOf(WindowId window) {
    wchar_t wide[kTitleMax + 1] = L"";
    const int n = InternalGetWindowText(reinterpret_cast<HWND>(window), wide, kTitleMax + 1);
    if (n <= 0)
        return {};
    char text[2 * kTitleMax + 1] = "";
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, n, text, sizeof text - 1, nullptr, nullptr);
    return std::string(text, bytes > 0 ? static_cast<size_t>(bytes) : 0);
}

} // namespace

WindowSource desktopWindowSource() { return {listWindows, classOf, titleOf}; }
