// Stands in for foobar2000, RadLight, The Core Media Player and Zoom Player
// (see push_double.h). Offsets and codes are written out here on purpose:
// the double speaks the players' protocol, not Quorvel's headers.
#include "push_double.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace push_double {
namespace {

enum class Player { Foobar, RadLight, Tcmp, Zoom };

Player g_player = Player::Foobar;
std::wstring g_log;
HWND g_registered = nullptr; // Zoom Player: who asked for notifications

void record(const std::string &line) {
    if (g_log.empty())
        return;
    HANDLE file = CreateFileW(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

HWND target() {
    if (g_player == Player::Zoom) {
        if (!IsWindow(g_registered))
            record("unregistered");
        return IsWindow(g_registered) ? g_registered : nullptr;
    }
    return FindWindowA("Quorvel", "Quorvel 1.51");
}

void post(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (HWND to = target()) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(to, msg, wParam, lParam, SMTO_NORMAL, 5000, &ignored);
    }
}

void copyData(HWND self, ULONG_PTR kind, const std::vector<unsigned char> &bytes) {
    HWND to = target();
    if (!to)
        return;
    COPYDATASTRUCT data = {kind, static_cast<DWORD>(bytes.size()),
                           bytes.empty() ? nullptr : const_cast<unsigned char *>(bytes.data())};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(self), reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                        5000, &ignored);
}

void put32(std::vector<unsigned char> &bytes, size_t offset, long value) {
    const auto v = static_cast<int32_t>(value);
    std::memcpy(&bytes[offset], &v, sizeof v);
}

// Splits off the first blank-separated word.
std::string word(std::string &rest) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) {
        rest.clear();
        return "";
    }
    const size_t end = rest.find(' ', start);
    std::string w = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
    return w;
}

long number(std::string &rest) { return std::strtol(word(rest).c_str(), nullptr, 0); }

void runStatement(HWND self, std::string s) {
    const std::string name = word(s);
    if (name == "foobar-track") {
        std::vector<unsigned char> bytes(268, 0);
        const long length = number(s), bitrate = number(s), rate = number(s), channels = number(s);
        std::memcpy(bytes.data(), s.data(), s.size() < 251 ? s.size() : 251);
        put32(bytes, 252, bitrate);
        put32(bytes, 256, rate);
        put32(bytes, 260, channels);
        put32(bytes, 264, length);
        copyData(self, 0xF00, bytes);
    } else if (name == "foobar-status" || name == "radlight-status") {
        const long code = number(s), value = number(s);
        post(name == "foobar-status" ? 0x1300 : 0xD400, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
    } else if (name == "radlight-track") {
        const double seconds = std::strtod(word(s).c_str(), nullptr);
        std::vector<unsigned char> bytes(8 + 2 * (s.size() + 1), 0);
        std::memcpy(bytes.data(), &seconds, sizeof seconds);
        for (size_t i = 0; i < s.size(); ++i)
            bytes[8 + 2 * i] = static_cast<unsigned char>(s[i]); // ASCII paths: the high bytes stay 0
        copyData(self, 0xD000, bytes);
    } else if (name == "tcmp-track") {
        static const size_t offsets[] = {0, 250, 259, 266, 273, 278, 327, 340};
        std::vector<unsigned char> bytes(400, 0);
        size_t begin = s.find_first_not_of(' ');
        s = begin == std::string::npos ? "" : s.substr(begin);
        for (size_t i = 0, at = 0; i < 8 && at <= s.size(); ++i) {
            size_t bar = s.find('\t', at);
            if (bar == std::string::npos)
                bar = s.size();
            const size_t room = (i + 1 < 8 ? offsets[i + 1] : bytes.size()) - offsets[i] - 1;
            const size_t n = bar - at < room ? bar - at : room;
            std::memcpy(&bytes[offsets[i]], s.data() + at, n);
            at = bar + 1;
        }
        copyData(self, 0x4000, bytes);
    } else if (name == "zoom") {
        const long code = number(s), value = number(s);
        post(0x81BC, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
    } else if (name == "zoom-atom") {
        const long code = number(s);
        const ATOM atom = GlobalAddAtomA(s.c_str());
        post(0x81BC, static_cast<WPARAM>(code), atom);
        GlobalDeleteAtom(atom);
    } else if (name == "copy") {
        const auto kind = static_cast<ULONG_PTR>(std::strtoul(word(s).c_str(), nullptr, 0));
        const std::string hex = word(s);
        std::vector<unsigned char> bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<unsigned char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
        copyData(self, kind, bytes);
    }
}

void runScript(HWND self, const std::string &script) {
    size_t begin = 0;
    while (begin <= script.size()) {
        size_t end = script.find('\n', begin);
        if (end == std::string::npos)
            end = script.size();
        runStatement(self, script.substr(begin, end - begin));
        begin = end + 1;
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        if (data->dwData != kScriptData)
            break;
        runScript(window, std::string(static_cast<const char *>(data->lpData), data->cbData));
        return TRUE;
    }
    case 0x8031: // Zoom Player: a program asks for notifications
        if (g_player == Player::Zoom) {
            char title[256] = "";
            const UINT n = GlobalGetAtomNameA(static_cast<ATOM>(wParam), title, sizeof title);
            title[n < sizeof title ? n : sizeof title - 1] = '\0';
            record("register " + std::string(title) + " " + std::to_string(lParam));
            g_registered = FindWindowA(nullptr, title);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (g_player == Player::Foobar || g_player == Player::RadLight)
            post(g_player == Player::Foobar ? 0x1300 : 0xD400, 4, 0);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

bool parseCommandLine() {
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return false;
    bool known = false;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--log") {
            g_log = argv[++i];
        } else if (arg == L"--player") {
            const std::wstring p = argv[++i];
            known = true;
            if (p == L"foobar")
                g_player = Player::Foobar;
            else if (p == L"radlight")
                g_player = Player::RadLight;
            else if (p == L"tcmp")
                g_player = Player::Tcmp;
            else if (p == L"zoom")
                g_player = Player::Zoom;
            else
                known = false;
        }
    }
    LocalFree(argv);
    return known;
}

} // namespace
} // namespace push_double

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace push_double;
    if (!parseCommandLine())
        return 2;
    const char *cls = g_player == Player::Tcmp ? "TPlayerMain" : g_player == Player::Zoom ? "TZoomMain" : kPluginClass;
    const char *title = g_player == Player::Zoom ? "Zoom Player" : cls;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    if (!RegisterClassA(&wc))
        return 1;
    // Hidden: Quorvel only looks the window up.
    HWND window = CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance,
                                  nullptr);
    if (!window)
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(window);
    return 0;
}
