#pragma once
// The tests' side of the COM player doubles: registering their proxies,
// starting and stopping them, changing their state, reading their calls.
#include "doubles/complayers/com_player_double.h"
#include "doubles/double_log.h"
#include "doubles/double_process.h"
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
        std::string args = "--log \"" + log_ + "\"";
        if (!script.empty())
            args += " --script \"" + script + "\"";
        return process_.start(player_.exe, args, player_.windowClass);
    }

    // Closes the double as a user would and waits for it to end.
    void stop() { process_.stop(); }
    void kill() { process_.kill(); }

    bool script(const std::string &text) {
        COPYDATASTRUCT data = {kScriptData, static_cast<DWORD>(text.size()), const_cast<char *>(text.data())};
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(process_.window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                   10000, &result) &&
               result == TRUE;
    }

    HWND window() const { return process_.window(); }
    std::string calls() const { return double_log::readShared(log_); }
    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    Player player_;
    std::string log_;
    double_process::Process process_;
};

} // namespace com_player_double
