#pragma once
// The tests' side of the push-player double: starting it as one of the four
// players, scripting what it sends, closing it, reading its log.
#include "doubles/double_log.h"
#include "doubles/double_process.h"
#include "doubles/pushplayer/push_double.h"

#include <windows.h>

#include <string>

namespace push_double {

class Process {
public:
    // player: "foobar", "radlight", "tcmp" or "zoom".
    explicit Process(std::string player)
        : player_(std::move(player)), log_(double_process::tempLogPath("push_" + player_)) {}
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    bool start() {
        clearLog();
        const char *cls = player_ == "tcmp" ? "TPlayerMain" : player_ == "zoom" ? "TZoomMain" : kPluginClass;
        return process_.launch("pushplayer.exe", "--player " + player_ + " --log \"" + log_ + "\"",
                               [&] { return process_.ownWindow(cls); });
    }

    // Runs a script (push_double.h); returns once everything in it was sent.
    bool script(const std::string &text) { return double_process::sendScript(window(), kScriptData, text, 15000); }

    // The player closes, as a user closes it, and the double ends.
    void stop() { process_.stop(10000); }

    HWND window() const { return process_.window(); }
    std::string log() const { return double_log::readShared(log_); }
    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    std::string player_;
    std::string log_;
    double_process::Process process_;
};

} // namespace push_double
