// Stands in for MSN Messenger: its now-playing window and its presence
// window, recording what Quorvel sends them (see msn_double.h).
#include "doubles/messenger_common/double_main.h"
#include "msn_double.h"

#include <string>

namespace {

messenger_double::Log g_log;

LRESULT CALLBACK uiManagerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (messenger_double::handleControl(msg, wParam, result))
        return result;
    switch (msg) {
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        char head[96];
        std::snprintf(head, sizeof head, "copydata %llu %lx %lu ", static_cast<unsigned long long>(wParam),
                      static_cast<unsigned long>(data->dwData), static_cast<unsigned long>(data->cbData));
        g_log.record(head + messenger_double::hexBytes(data->lpData, data->cbData));
        return TRUE;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK presenceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (messenger_double::handleControl(msg, wParam, result))
        return result;
    switch (msg) {
    case WM_COMMAND:
        g_log.record("command " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    bool uiManager = true, presence = true;
    const auto args = messenger_double::arguments();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--log" && i + 1 < args.size())
            g_log.open(args[++i]);
        else if (args[i] == L"--no-ui-manager")
            uiManager = false;
        else if (args[i] == L"--no-presence")
            presence = false;
    }
    // Both hidden, as Quorvel only looks them up.
    if (presence && (!messenger_double::registerClass(instance, L"MSBLWindowClass", presenceProc) ||
                     !CreateWindowExW(0, L"MSBLWindowClass", L"MSN Messenger", WS_OVERLAPPEDWINDOW, 0, 0, 200, 300,
                                      nullptr, nullptr, instance, nullptr)))
        return 1;
    if (uiManager && (!messenger_double::registerClass(instance, L"MsnMsgrUIManager", uiManagerProc) ||
                      !CreateWindowExW(0, L"MsnMsgrUIManager", L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                       instance, nullptr)))
        return 1;
    return messenger_double::messageLoop();
}
