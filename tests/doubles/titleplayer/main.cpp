// Stands in for a player known only by its window (see titleplayer.h).
#include "titleplayer.h"

#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case titleplayer::kMsgHang:
        Sleep(static_cast<DWORD>(wParam));
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return IsWindowUnicode(window) ? DefWindowProcW(window, msg, wParam, lParam)
                                   : DefWindowProcA(window, msg, wParam, lParam);
}

// Class names and captions in the tests are ASCII.
std::string narrow(const wchar_t *w) { return std::string(w, w + wcslen(w)); }

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::string cls, title;
    bool unicode = false;
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i + 1 < argc; i += 2) {
        const std::wstring arg = argv[i];
        if (arg == L"--class")
            cls = narrow(argv[i + 1]);
        else if (arg == L"--title")
            title = narrow(argv[i + 1]);
        else if (arg == L"--unicode")
            unicode = argv[i + 1][0] == L'1';
    }
    LocalFree(argv);
    if (cls.empty())
        return 2;
    HWND window = nullptr;
    if (unicode) {
        const std::wstring wideClass(cls.begin(), cls.end()), wideTitle(title.begin(), title.end());
        WNDCLASSW wc = {};
        wc.lpfnWndProc = windowProc;
        wc.hInstance = instance;
        wc.lpszClassName = wideClass.c_str();
        if (!RegisterClassW(&wc))
            return 1;
        window = CreateWindowExW(0, wideClass.c_str(), wideTitle.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, instance, nullptr);
    } else {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = windowProc;
        wc.hInstance = instance;
        wc.lpszClassName = cls.c_str();
        if (!RegisterClassA(&wc))
            return 1;
        window = CreateWindowExA(0, cls.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                 nullptr, instance, nullptr);
    }
    if (!window)
        return 1;
    MSG msg;
    while ((unicode ? GetMessageW(&msg, nullptr, 0, 0) : GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        if (unicode)
            DispatchMessageW(&msg);
        else
            DispatchMessageA(&msg);
    }
    DestroyWindow(window);
    return 0;
}
