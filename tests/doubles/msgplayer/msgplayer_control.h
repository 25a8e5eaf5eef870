#pragma once
// The tests' side of the BSPlayer and jetAudio doubles.
#include "doubles/double_log.h"
#include "doubles/double_process.h"
#include "doubles/msgplayer/msgplayer.h"

#include <string>

namespace msgplayer {

class Process {
public:
    // exe: "bsplayer.exe" or "jetaudio.exe".
    explicit Process(std::string exe) : exe_(std::move(exe)), log_(double_process::tempLogPath(exe_)) {}
    ~Process() {
        process_.stop();
        clearLog();
    }

    bool start(const std::string &script = "") {
        clearLog();
        const std::string args = double_process::logAndScript(log_, script);
        const bool bs = exe_ == "bsplayer.exe";
        return process_.start(exe_, args, bs ? "BSPlayer" : "COWON Jet-Audio Remocon Class",
                              bs ? nullptr : "Jet-Audio Remote Control");
    }
    bool script(const std::string &text) { return double_process::sendScript(window(), kScriptData, text, 5000); }
    void stop() { process_.stop(); }
    void kill() { process_.kill(); }
    HWND window() const { return process_.window(); }

    std::string requests() const { return double_log::readShared(log_); }
    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    std::string exe_;
    std::string log_;
    double_process::Process process_;
};

} // namespace msgplayer
