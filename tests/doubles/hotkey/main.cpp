// Holds one global hot key for as long as its window lives (hotkey_double.h).
#include "hotkey_double.h"

#include <cstdlib>

namespace {
LRESULT CALLBACK holderProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    char *at = commandLine;
    const UINT key = static_cast<UINT>(std::strtoul(at, &at, 10));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = holderProc;
    wc.hInstance = instance;
    wc.lpszClassName = hotkey_double::kWindowClass;
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, hotkey_double::kWindowClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             instance, nullptr);
    if (!w)
        return 1;
    bool held = true;
    int id = 0;
    for (char *next = at;; at = next) {
        const UINT modifiers = static_cast<UINT>(std::strtoul(at, &next, 10));
        if (next == at)
            break;
        held = RegisterHotKey(w, ++id, modifiers, key) && held;
    }
    SetWindowTextA(w, held ? "held" : "refused");
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    while (id > 0)
        UnregisterHotKey(w, id--);
    return 0;
}
