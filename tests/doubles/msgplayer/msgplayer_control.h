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
    explicit Process(std::string exe) : exe_(std::move(exe)) {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        log_ = std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_" + exe_ + "_" +
               std::to_string(GetCurrentProcessId()) + ".log";
    }
    ~Process() {
        process_.stop();
        clearLog();
    }

    bool start(const std::string &script = "") {
        clearLog();
        std::string args = "--log \"" + log_ + "\"";
        if (!script.empty())
            args += " --script \"" + script + "\"";
        const bool bs = exe_ == "bsplayer.exe";
        return process_.start(exe_, args, bs ? "BSPlayer" : "COWON Jet-Audio Remocon Class",
                              bs ? nullptr : "Jet-Audio Remote Control");
    }
    bool script(const std::string &text) {
        COPYDATASTRUCT data = {kScriptData, static_cast<DWORD>(text.size()), const_cast<char *>(text.data())};
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(process_.window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                   5000, &result) &&
               result == TRUE;
    }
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
