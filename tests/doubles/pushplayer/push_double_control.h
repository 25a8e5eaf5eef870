#pragma once
// The tests' side of the push-player double: starting it as one of the four
// players, scripting what it sends, closing it, reading its log.
#include "doubles/double_log.h"
#include "doubles/pushplayer/push_double.h"
#include "doubles/wait_scale.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace push_double {

class Process {
public:
    // player: "foobar", "radlight", "tcmp" or "zoom".
    explicit Process(std::string player) : player_(std::move(player)) {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        log_ = std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_push_" + player_ + "_" +
               std::to_string(GetCurrentProcessId()) + ".log";
    }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    bool start() {
        clearLog();
        std::string command =
            "\"" QUORVEL_DOUBLES_DIR "\\pushplayer.exe\" --player " + player_ + " --log \"" + log_ + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        const char *cls = player_ == "tcmp" ? "TPlayerMain" : player_ == "zoom" ? "TZoomMain" : kPluginClass;
        for (int i = 0; i < wait_scale::polls(500) && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                return false;
            for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w && !window_;
                 w = FindWindowExA(nullptr, w, cls, nullptr)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == pi_.dwProcessId)
                    window_ = w;
            }
        }
        return window_ != nullptr;
    }

    // Runs a script (push_double.h); returns once everything in it was sent.
    bool script(const std::string &text) {
        COPYDATASTRUCT data = {kScriptData, static_cast<DWORD>(text.size()), const_cast<char *>(text.data())};
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 15000,
                                   &result) &&
               result == TRUE;
    }

    // The player closes, as a user closes it, and the double ends.
    void stop() {
        if (!pi_.hProcess)
            return;
        PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
        window_ = nullptr;
    }

    HWND window() const { return window_; }
    std::string log() const { return double_log::readShared(log_); }
    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    std::string player_;
    std::string log_;
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

} // namespace push_double
