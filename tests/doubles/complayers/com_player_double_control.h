#pragma once
// The tests' side of the COM player doubles: registering their proxies,
// starting and stopping them, changing their state, reading their calls.
#include "doubles/complayers/com_player_double.h"
#include "doubles/double_log.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace com_player_double {

// What the players' installers do: registers the interfaces' proxy/stubs.
inline bool registerProxies() {
    for (const char *name : {QUORVEL_DOUBLES_DIR "\\itunes_ps.dll", QUORVEL_DOUBLES_DIR "\\yme_ps.dll"}) {
        HMODULE dll = LoadLibraryA(name);
        if (!dll)
            return false;
        auto entry = reinterpret_cast<HRESULT(WINAPI *)()>(
            reinterpret_cast<void (*)()>(GetProcAddress(dll, "DllRegisterServer")));
        const bool ok = entry && entry() == S_OK;
        FreeLibrary(dll);
        if (!ok)
            return false;
    }
    return true;
}

struct Player {
    const char *exe;
    const char *windowClass;
};
constexpr Player kITunes = {"itunes.exe", "iTunes"};
constexpr Player kJuke = {"juke.exe", "JukeDoubleFrame"};
constexpr Player kYme = {"yme.exe", "YMPFrame"};

class Process {
public:
    explicit Process(Player player) : player_(player) {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        log_ = std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_" + player_.exe + "_" +
               std::to_string(GetCurrentProcessId()) + ".log";
    }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    // Starts the double with a script (com_player_double.h) and waits for its window.
    bool start(const std::string &script = "") {
        clearLog();
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\" + std::string(player_.exe) + "\" --log \"" + log_ + "\"";
        if (!script.empty())
            command += " --script \"" + script + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        for (int i = 0; i < 500 && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                return false;
            for (HWND w = FindWindowExA(nullptr, nullptr, player_.windowClass, nullptr); w && !window_;
                 w = FindWindowExA(nullptr, w, player_.windowClass, nullptr)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == pi_.dwProcessId)
                    window_ = w;
            }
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
        return SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000,
                                   &result) &&
               result == TRUE;
    }

    HWND window() const { return window_; }
    std::string calls() const { return double_log::readShared(log_); }
    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    void release() {
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
        window_ = nullptr;
    }

    Player player_;
    std::string log_;
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

} // namespace com_player_double
