#pragma once
// What the messenger doubles share inside themselves: their command line,
// their log and the control messages every double's window takes. Not a
// double of its own (no CMakeLists.txt): included by the others.
#include "doubles/messenger_common/double_control.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace messenger_double {

// Command-line arguments after the program name.
inline std::vector<std::wstring> arguments() {
    std::vector<std::wstring> args;
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return args;
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    LocalFree(argv);
    return args;
}

// The file named by --log; each record is one line appended at once, so the
// tests can read it while the double runs.
class Log {
public:
    void open(const std::wstring &path) { path_ = path; }
    void record(const std::string &line) const {
        if (path_.empty())
            return;
        HANDLE file = CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        const std::string text = line + "\n";
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }

private:
    std::wstring path_;
};

// Bytes as two lowercase hex digits each; UTF-16 units as four.
inline std::string hexBytes(const void *data, size_t size) {
    std::string out;
    const auto *p = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i) {
        char unit[3];
        std::snprintf(unit, sizeof unit, "%02x", p[i]);
        out += unit;
    }
    return out;
}

inline std::string hexUnits(const wchar_t *units, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(units[i]));
        out += unit;
    }
    return out;
}

// The control messages of double_control.h; true when msg was one of them.
inline bool handleControl(UINT msg, WPARAM wParam, LRESULT &result) {
    if (msg == kMsgPing) {
        result = kPong;
        return true;
    }
    if (msg == kMsgHang) {
        Sleep(static_cast<DWORD>(wParam)); // not answering anything meanwhile
        result = 0;
        return true;
    }
    return false;
}

inline bool registerClass(HINSTANCE instance, const wchar_t *name, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

inline int messageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

} // namespace messenger_double
