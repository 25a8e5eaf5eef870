#pragma once
// Starting and ending a double's process from a test, and finding its windows.
#include "doubles/wait_scale.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace double_process {

class Process {
public:
    Process() = default;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() { stop(); }

    // Starts QUORVEL_DOUBLES_DIR\exe with args and waits for its top-level
    // window of class cls (and title, unless null).
    bool start(const std::string &exe, const std::string &args, const char *cls, const char *title = nullptr) {
        stop();
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\" + exe + "\" " + args;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        for (int i = 0; i < wait_scale::polls(500) && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                break;
            window_ = ownWindow(cls, title);
        }
        if (!window_)
            kill();
        return window_ != nullptr;
    }

    // Closes the window as a user would and waits for the double to end.
    void stop() {
        if (!pi_.hProcess)
            return;
        PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        release();
    }

    // For a double that no longer answers.
    void kill() {
        if (!pi_.hProcess)
            return;
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        release();
    }

    HWND window() const { return window_; }

private:
    HWND ownWindow(const char *cls, const char *title) const {
        for (HWND w = FindWindowExA(nullptr, nullptr, cls, title); w; w = FindWindowExA(nullptr, w, cls, title)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == pi_.dwProcessId)
                return w;
        }
        return nullptr;
    }

    void release() {
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
        window_ = nullptr;
    }

    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

} // namespace double_process
