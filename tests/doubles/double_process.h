#pragma once
// Starting and ending a double's process from a test, and finding its windows.
#include "doubles/wait_scale.h"
#include "test_paths.h"

#include <windows.h>

#include <functional>
#include <string>

namespace double_process {

// name in the temporary folder, one per test process.
inline std::string tempLogPath(const std::string &name) {
    char dir[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, dir);
    return std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_" + name + "_" + std::to_string(GetCurrentProcessId()) +
           ".log";
}

// "--log LOG", and "--script SCRIPT" unless it is empty: how a player double is started.
inline std::string logAndScript(const std::string &log, const std::string &script) {
    std::string args = "--log \"" + log + "\"";
    if (!script.empty())
        args += " --script \"" + script + "\"";
    return args;
}

// A script handed to a running double as WM_COPYDATA of kind dwData; true
// once the double says it ran it all.
inline bool sendScript(HWND window, ULONG_PTR dwData, const std::string &text, UINT timeoutMs) {
    COPYDATASTRUCT data = {dwData, static_cast<DWORD>(text.size()), const_cast<char *>(text.data())};
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, timeoutMs,
                               &result) &&
           result == TRUE;
}

class Process {
public:
    Process() = default;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() { stop(); }

    // Starts QUORVEL_DOUBLES_DIR\exe with args and waits, while it runs and
    // for ten seconds at most (times wait_scale's factor), until up gives the
    // window that says the double is ready; one that is not ready by then is ended.
    bool launch(const std::string &exe, const std::string &args, const std::function<HWND()> &up) {
        stop();
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\" + exe + "\" " + args;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        for (int i = 0; i < wait_scale::polls(500) && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                break;
            window_ = up();
        }
        if (!window_)
            kill();
        return window_ != nullptr;
    }

    // Ready once its top-level window of class cls (and title, unless null) is there.
    bool start(const std::string &exe, const std::string &args, const char *cls, const char *title = nullptr) {
        return launch(exe, args, [&] { return ownWindow(cls, title); });
    }

    // Closes the window as a user would and waits for the double to end.
    void stop(DWORD closeWaitMs = 5000) {
        if (!pi_.hProcess)
            return;
        PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, closeWaitMs) != WAIT_OBJECT_0)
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

    // A top-level window of class cls (and title, unless null) that belongs to the double.
    HWND ownWindow(const char *cls, const char *title = nullptr) const {
        for (HWND w = FindWindowExA(nullptr, nullptr, cls, title); w; w = FindWindowExA(nullptr, w, cls, title)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == pi_.dwProcessId)
                return w;
        }
        return nullptr;
    }

private:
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
