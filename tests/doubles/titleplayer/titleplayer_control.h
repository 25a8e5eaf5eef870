#pragma once
// The tests' side of the window-caption double.
#include "doubles/double_process.h"
#include "doubles/titleplayer/titleplayer.h"

#include <string>

namespace titleplayer {

class Process {
public:
    // Opens a window of class cls captioned title (no '"' in either).
    bool start(const std::string &cls, const std::string &title) {
        return process_.start("titleplayer.exe", "--class \"" + cls + "\" --title \"" + title + "\"", cls.c_str());
    }
    // The same as a Unicode window, whose caption then takes any UTF-16 text.
    bool startUnicode(const std::string &cls, const std::string &title) {
        return process_.start("titleplayer.exe",
                              "--class \"" + cls + "\" --title \"" + title + "\" --unicode 1", cls.c_str());
    }
    bool setWideTitle(const std::wstring &title) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(process_.window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()),
                                   SMTO_NORMAL, 5000, &result) != 0;
    }
    bool setTitle(const std::string &title) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(process_.window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()),
                                   SMTO_NORMAL, 5000, &result) != 0;
    }
    // The double answers nothing for ms.
    void hang(DWORD ms) { PostMessageA(process_.window(), kMsgHang, ms, 0); }
    void stop() { process_.stop(); }
    void kill() { process_.kill(); }
    HWND window() const { return process_.window(); }

private:
    double_process::Process process_;
};

} // namespace titleplayer
