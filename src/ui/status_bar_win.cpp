#include "ui/status_bar.h"

#include <commctrl.h>

CStatusBar::CStatusBar(HWND mainWindow) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
    bar.reset(CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, 0, 0, 0, 0,
                              mainWindow, nullptr, instance, nullptr));
    int edges[2] = {100, -1};
    SendMessageA(bar.get(), SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void CStatusBar::resize() {
    SendMessageA(bar.get(), WM_SIZE, 0, 0);
}

void CStatusBar::setText(const char *text, int part) {
    SendMessageA(bar.get(), SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}
