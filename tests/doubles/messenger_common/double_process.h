#pragma once
// The tests' side of a messenger double: starting it, waiting for its
// window, making it hang, reading what it recorded.
#include "doubles/double_log.h"
#include "doubles/double_process.h"
#include "doubles/messenger_common/double_control.h"

#include <windows.h>

#include <functional>
#include <string>

namespace messenger_double {

// Serves this thread's messages (and those other programs send it) until done
// says so or timeoutMs has passed; returns done's last answer.
inline bool pumpUntil(const std::function<bool()> &done, DWORD timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

class Process {
public:
    // exe: the double's file in the doubles folder; windowClass: the
    // top-level window whose appearance says it is ready.
    Process(std::string exe, std::string windowClass)
        : exe_(std::move(exe)), class_(std::move(windowClass)),
          log_(double_process::tempLogPath(exe_ + "_" + std::to_string(++instances()))) {}
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    bool start(const std::string &args = "") {
        stop();
        clearLog();
        // Its windows are all made once it answers.
        return process_.launch(exe_, "--log \"" + log_ + "\" " + args,
                               [&] { return process_.ownWindow(class_.c_str()); }) &&
               ping();
    }

    // Closes the double and waits for it to end, ending it after closeWaitMs.
    void stop(DWORD closeWaitMs = 5000) { process_.stop(closeWaitMs); }

    HWND window() const { return process_.window(); }

    // A top-level window of class cls that belongs to the double.
    HWND ownWindow(const char *cls) const { return process_.ownWindow(cls); }

    // The double stops answering for ms milliseconds.
    void hang(DWORD ms) { PostMessageA(window(), kMsgHang, ms, 0); }

    // Whether the double answers again, once everything sent to it before is handled.
    bool ping(DWORD timeoutMs = 10000) {
        DWORD_PTR answer = 0;
        return window() &&
               SendMessageTimeoutA(window(), kMsgPing, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0 &&
               static_cast<LRESULT>(answer) == kPong;
    }

    // What the double recorded so far, one line each.
    std::string received() {
        ping();
        return double_log::readShared(log_);
    }

    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    static int &instances() {
        static int n = 0;
        return n;
    }

    std::string exe_;
    std::string class_;
    std::string log_;
    double_process::Process process_;
};

} // namespace messenger_double
