#pragma once
// The tests' side of the Yahoo! Messenger double: registering its proxy,
// starting and stopping it, reading what it received, wiping its keys.
#include "doubles/double_log.h"
#include "doubles/wait_scale.h"
#include "doubles/yahoo/yahoo_double.h"
#include "test_paths.h"

#include <windows.h>

#include <string>

namespace yahoo_double {

// What the messenger's installer does: registers the interface's proxy/stub.
inline bool registerProxy() {
    HMODULE dll = LoadLibraryA(QUORVEL_DOUBLES_DIR "\\yahoo_ps.dll");
    if (!dll)
        return false;
    auto entry = reinterpret_cast<HRESULT(WINAPI *)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(dll, "DllRegisterServer")));
    bool ok = entry && entry() == S_OK;
    FreeLibrary(dll);
    return ok;
}

inline bool deleteTree(HKEY root, const char *path) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_ENUMERATE_SUB_KEYS | DELETE, &key) != ERROR_SUCCESS)
        return false;
    char name[256];
    DWORD size = sizeof name;
    while (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           deleteTree(key, name))
        size = sizeof name;
    RegCloseKey(key);
    return RegDeleteKeyA(root, path) == ERROR_SUCCESS;
}

// Where the messenger keeps the saved messages of the ID the tests sign in with.
constexpr char kCustomMsgs[] = "Software\\Yahoo\\Pager\\profiles\\john\\Custom Msgs";

// One of those values as text ("5" is the status the program publishes), or "<missing>".
inline std::string customMessage(const char *name = "5") {
    HKEY key;
    std::string value = "<missing>";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCustomMsgs, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    char buf[512];
    DWORD size = sizeof buf, type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(buf), &size) == ERROR_SUCCESS)
        value.assign(buf, size > 0 && buf[size - 1] == '\0' ? size - 1 : size);
    RegCloseKey(key);
    return value;
}

// The messenger's keys and the double's class registration.
inline void wipeRegistry() {
    deleteTree(HKEY_CURRENT_USER, "Software\\yahoo");
    deleteTree(HKEY_CLASSES_ROOT, "CLSID\\{E5D12C4E-7B4F-11D3-B5C9-0050045C3C96}");
}

class Process {
public:
    Process() {
        char dir[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, dir);
        log_ = std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_yahoo_double_" +
               std::to_string(GetCurrentProcessId()) + ".log";
    }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() {
        stop();
        clearLog();
    }

    // Starts yahoo.exe with args (see yahoo_double.h) and waits for its window.
    bool start(const std::string &args = "") {
        clearLog();
        std::string command = "\"" QUORVEL_DOUBLES_DIR "\\yahoo.exe\" --log \"" + log_ + "\" " + args;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        WaitForInputIdle(pi_.hProcess, 10000);
        for (int i = 0; i < wait_scale::polls(500) && !window_; ++i) {
            if (WaitForSingleObject(pi_.hProcess, 20) == WAIT_OBJECT_0)
                return false;
            for (HWND w = FindWindowA("yahooBuddyMain", nullptr); w && !window_;
                 w = FindWindowExA(nullptr, w, "yahooBuddyMain", nullptr)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == pi_.dwProcessId)
                    window_ = w;
            }
        }
        return window_ != nullptr;
    }

    void stop() {
        if (!pi_.hProcess)
            return;
        if (window_)
            PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(pi_.hProcess, 1);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
        window_ = nullptr;
    }

    HWND window() const { return window_; }

    void setSignedOut(bool out) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(window_, kMsgSetSignedOut, out ? 1 : 0, 0, SMTO_NORMAL, 5000, &ignored);
    }

    // Opens a conversation window titled title showing text; its number, or 0.
    int openConversation(const std::string &title, const std::string &text, const std::string &flags = "") {
        std::string payload = flags + '\0' + title + '\0' + text + '\0';
        COPYDATASTRUCT data = {kCopyOpen, static_cast<DWORD>(payload.size()), &payload[0]};
        DWORD_PTR n = 0;
        if (!SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000, &n))
            return 0;
        return static_cast<int>(n);
    }

    // The title conversation n shows from now on (as the messenger completes it).
    void setConversationTitle(int n, const std::string &title) {
        std::string payload(reinterpret_cast<const char *>(&n), 4);
        payload += title;
        COPYDATASTRUCT data = {kCopyTitle, static_cast<DWORD>(payload.size()), &payload[0]};
        DWORD_PTR ignored;
        SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000, &ignored);
    }

    // The other end closes conversation n.
    void vanish(int n) { PostMessageA(window_, kMsgVanish, static_cast<WPARAM>(n), 0); }

    // Conversation n answers WM_HTML_GETOBJECT only after ms, and with nothing.
    void hangConversation(int n, DWORD ms) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(window_, kMsgHangConversation, static_cast<WPARAM>(n), ms, SMTO_NORMAL, 10000, &ignored);
    }

    // Calls and creations of the messenger object in the next ms wait until then.
    void stallCom(DWORD ms) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(window_, kMsgStallCom, ms, 0, SMTO_NORMAL, 10000, &ignored);
    }

    // Conversation n's hung document call comes back, and the rest of its read with it.
    void recoverConversation(int n) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(window_, kMsgRecoverConversation, static_cast<WPARAM>(n), 0, SMTO_NORMAL, 10000,
                            &ignored);
    }

    HWND conversation(int n) {
        DWORD_PTR w = 0;
        SendMessageTimeoutA(window_, kMsgConversation, static_cast<WPARAM>(n), 0, SMTO_NORMAL, 10000, &w);
        return reinterpret_cast<HWND>(w);
    }

    // The log so far, once the double has handled everything posted to it before.
    std::string received() {
        sync();
        return double_log::readShared(log_);
    }

    void clearLog() { DeleteFileA(log_.c_str()); }

private:
    void sync() {
        if (!window_)
            return;
        WPARAM cookie = ++cookie_;
        PostMessageA(window_, kMsgSync, cookie, 0);
        for (int i = 0; i < 500; ++i) {
            DWORD_PTR last = 0;
            if (SendMessageTimeoutA(window_, kMsgLastSync, 0, 0, SMTO_NORMAL, 1000, &last) && last == cookie)
                return;
            Sleep(10);
        }
    }

    std::string log_;
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
    WPARAM cookie_ = 0;
};

} // namespace yahoo_double
