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
    explicit Process(Player player) : player_(player), log_(double_process::tempLogPath(player_.exe)) {}
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    // Starts the double with a script (com_player_double.h) and waits for its window.
    bool start(const std::string &script = "") {
        clearLog();
        const std::string args = double_process::logAndScript(log_, script);
        return process_.start(player_.exe, args, player_.windowClass);
    }

    // Closes the double as a user would and waits for it to end.
    void stop() { process_.stop(); }
    void kill() { process_.kill(); }

    bool script(const std::string &text) { return double_process::sendScript(window(), kScriptData, text, 10000); }

    HWND window() const { return process_.window(); }
    std::string calls() const { return double_log::readShared(log_); }
    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    Player player_;
    std::string log_;
    double_process::Process process_;
};

} // namespace com_player_double
