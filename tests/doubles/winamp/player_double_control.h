#pragma once
// The tests' side of the Winamp and QCD doubles: starting and stopping them,
// changing their state, reading the requests they received.
#include "doubles/double_log.h"
#include "doubles/double_process.h"
#include "doubles/winamp/player_double.h"

#include <windows.h>

#include <string>

namespace player_double {

class Process {
public:
    // exe: "winamp.exe" or "qcd.exe".
    explicit Process(std::string exe = "winamp.exe") : exe_(std::move(exe)), log_(double_process::tempLogPath(exe_)) {}
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    // Starts the double with a script (see player_double.h) and waits for its windows.
    bool start(const std::string &script = "") {
        clearLog();
        const std::string args = double_process::logAndScript(log_, script);
        return process_.launch(exe_, args, [&]() -> HWND {
            HWND w = process_.ownWindow("Winamp v1.x");
            return w && (exe_ != "qcd.exe" || process_.ownWindow("PlayerCanvas")) ? w : nullptr;
        });
    }

    // Closes the double as a user would and waits for it to end.
    void stop() { process_.stop(); }

    // For a double that no longer answers.
    void kill() { process_.kill(); }

    bool script(const std::string &text) { return double_process::sendScript(window(), kScriptData, text, 5000); }

    HWND window() const { return process_.window(); }

    // Requests received since the last clearLog, one "<msg> <wParam> <lParam>" line each.
    std::string requests() const {
        return double_log::readShared(log_);
    }

    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    std::string exe_;
    std::string log_;
    double_process::Process process_;
};

} // namespace player_double
