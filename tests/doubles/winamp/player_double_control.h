#pragma once
// The tests' side of the Winamp and QCD doubles: starting and stopping them,
// changing their state, reading the requests they received.
#include "doubles/double_log.h"
#include "doubles/wait_scale.h"
#include "doubles/winamp/player_double.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace player_double {

class Process {
public:
    // exe: "winamp.exe" or "qcd.exe".
    explicit Process(std::string exe = "winamp.exe") : exe_(std::move(exe)) {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        log_ = std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_" + exe_ + "_" + std::to_string(GetCurrentProcessId()) +
               ".log";
    }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    // Starts the double with a script (see player_double.h) and waits for its windows.
    bool start(const std::string &script = "") {
        clearLog();
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\" + exe_ + "\" --log \"" + log_ + "\"";
        if (!script.empty())
            command += " --script \"" + script + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        for (int i = 0; i < wait_scale::polls(500) && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                return false;
            window_ = ownWindow("Winamp v1.x");
            if (window_ && exe_ == "qcd.exe" && !ownWindow("PlayerCanvas"))
                window_ = nullptr;
        }
        return window_ != nullptr;
    }

    // Closes the double as a user would and waits for it to end.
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

    bool script(const std::string &text) {
        COPYDATASTRUCT data = {kScriptData, static_cast<DWORD>(text.size()), const_cast<char *>(text.data())};
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 5000,
                                   &result) &&
               result == TRUE;
    }

    HWND window() const { return window_; }

    // Requests received since the last clearLog, one "<msg> <wParam> <lParam>" line each.
    std::string requests() const {
        return double_log::readShared(log_);
    }

    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    HWND ownWindow(const char *cls) const {
        for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w; w = FindWindowExA(nullptr, w, cls, nullptr)) {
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

    std::string exe_;
    std::string log_;
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

} // namespace player_double
