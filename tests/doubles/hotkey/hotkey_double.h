#pragma once
// hotkey.exe KEY MODIFIERS...: registers the virtual key with each set of
// RegisterHotKey modifiers (decimal), then makes a hidden window
// "QuorvelHotKeyHolder" titled "held" (all registered) or "refused", and keeps
// the keys until that window is closed.
#include <windows.h>

#include <initializer_list>
#include <string>

namespace hotkey_double {

constexpr char kWindowClass[] = "QuorvelHotKeyHolder";

// Starts hotkey.exe and waits until it has tried to register; false when the
// key could not be held.
inline bool hold(const char *exe, UINT key, std::initializer_list<UINT> modifiers, PROCESS_INFORMATION &pi,
                 HWND &window) {
    std::string command = std::string("\"") + exe + "\" " + std::to_string(key);
    for (UINT m : modifiers)
        command += " " + std::to_string(m);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    for (int i = 0; i < 500; ++i) {
        for (HWND w = FindWindowA(kWindowClass, nullptr); w; w = FindWindowExA(nullptr, w, kWindowClass, nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            char title[16] = "";
            if (pid == pi.dwProcessId && GetWindowTextA(w, title, sizeof title) > 0) {
                window = w;
                return lstrcmpA(title, "held") == 0;
            }
        }
        Sleep(20);
    }
    return false;
}

inline void release(PROCESS_INFORMATION &pi, HWND window) {
    if (!pi.hProcess)
        return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    pi = {};
}

} // namespace hotkey_double
