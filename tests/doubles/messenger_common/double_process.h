#pragma once
// The tests' side of a messenger double: starting it, waiting for its
// window, making it hang, reading what it recorded.
#include "doubles/double_log.h"
#include "doubles/messenger_common/double_control.h"
#include "doubles/wait_scale.h"
#include "test_paths.h"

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
    Process(std::string exe, std::string windowClass) : exe_(std::move(exe)), class_(std::move(windowClass)) {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        log_ = std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_" + exe_ + "_" +
               std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++instances()) + ".log";
    }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    bool start(const std::string &args = "") {
        stop();
        clearLog();
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\" + exe_ + "\" --log \"" + log_ + "\" " + args;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        for (int i = 0; i < wait_scale::polls(500) && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                break;
            window_ = ownWindow(class_.c_str());
        }
        // Its windows are all made once it answers.
        return window_ && ping();
    }

    // Closes the double and waits for it to end.
    void stop() {
        if (!pi_.hProcess)
            return;
        if (window_)
            PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 5000);
        }
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
        window_ = nullptr;
    }

    HWND window() const { return window_; }

    // A top-level window of class cls that belongs to the double.
    HWND ownWindow(const char *cls) const {
        for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w; w = FindWindowExA(nullptr, w, cls, nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == pi_.dwProcessId)
                return w;
        }
        return nullptr;
    }

    // The double stops answering for ms milliseconds.
    void hang(DWORD ms) { PostMessageA(window_, kMsgHang, ms, 0); }

    // Whether the double answers again, once everything sent to it before is handled.
    bool ping(DWORD timeoutMs = 10000) {
        DWORD_PTR answer = 0;
        return window_ &&
               SendMessageTimeoutA(window_, kMsgPing, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0 &&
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
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

} // namespace messenger_double
