#pragma once
// The update server's double: listens on 127.0.0.1 at a port of the system's
// choosing, written to the port file, and serves one scripted reply per
// connection, in order:
//   newer, same, older  a one-packet chunked reply with build 184, 183 or 182
//   split               the build 184 reply in packets of five bytes
//   chunked             build 184 in a chunk of odd, upper-case size, its size
//                       line cut across packets, more chunks after it
//   short               a chunk size far beyond the bytes sent before closing
//   huge                build 184 in a first chunk of 70000 bytes
//   notfound            a 404 header and nothing else
//   silent              no answer; the connection is held until the program closes it
// Each connection logs "request <hex of the bytes received>" and then
// "served <case>". With --refuse the double only writes the port of a
// socket it has closed again, so that connecting there is refused.
#include "doubles/double_log.h"
#include "doubles/updateserver/reply_text.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace updateserver_double {

class Process {
public:
    Process() {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        const std::string base =
            std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_update_" + std::to_string(GetCurrentProcessId());
        log_ = base + ".log";
        portFile_ = base + ".port";
    }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        DeleteFileA(log_.c_str());
        DeleteFileA(portFile_.c_str());
    }

    // Starts the double with its script and returns the port it listens on, or 0.
    unsigned start(const std::string &script) {
        stop();
        DeleteFileA(log_.c_str());
        DeleteFileA(portFile_.c_str());
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\updateserver.exe\" \"" + log_ + "\" \"" + portFile_ +
                              "\" " + script;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return 0;
        for (int i = 0; i < 500; ++i) {
            const std::string port = double_log::readShared(portFile_);
            if (!port.empty() && port.back() == '\n')
                return static_cast<unsigned>(std::stoul(port));
            Sleep(20);
        }
        return 0;
    }

    // A port where nothing listens.
    unsigned refusedPort() {
        const unsigned port = start("--refuse");
        if (pi_.hProcess)
            WaitForSingleObject(pi_.hProcess, 5000);
        stop();
        return port;
    }

    void stop() {
        if (!pi_.hProcess)
            return;
        TerminateProcess(pi_.hProcess, 0);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
    }

    std::string received() const { return double_log::readShared(log_); }

private:
    std::string log_, portFile_;
    PROCESS_INFORMATION pi_ = {};
};

} // namespace updateserver_double
