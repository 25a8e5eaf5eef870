// Stands in for Winamp or QCD (see player_double.h).
#include "player_double.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace player_double {
namespace {

constexpr UINT kRequest = WM_USER;
constexpr UINT kQcdLength = WM_USER + 1064, kQcdPosition = WM_USER + 1065, kQcdVersion = WM_USER + 1000;

struct Player {
    long state = 1;
    long lengthMs = 252000;
    long positionMs = 63500;
    long bitrate = 192;
    long channels = 2;
    long rate = 44;
    long version = 0x5066;
    long count = 3;
    long index = 0;
    long hangAfter = -1;
    long hangMs = 20000;
    // Read by the reader straight out of this process's memory.
    char titles[kTitleSlots][kTitleSlotSize] = {"Artist - First Song", "Artist - Second Song",
                                                "Artist - Third Song"};
};

Player g_player;
std::wstring g_log;
bool g_qcd = false;
// QCD's own window answers only QCD's messages; the protocol goes to "Winamp v1.x".
HWND g_canvas = nullptr;

void record(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_log.empty())
        return;
    HANDLE file = CreateFileW(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string line = std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam) + "\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

// Every request is logged and counted towards hang-after.
void onRequest(UINT msg, WPARAM wParam, LPARAM lParam) {
    record(msg, wParam, lParam);
    if (g_player.hangAfter == 0) {
        g_player.hangAfter = -1;
        Sleep(static_cast<DWORD>(g_player.hangMs));
    } else if (g_player.hangAfter > 0) {
        --g_player.hangAfter;
    }
}

void runStatement(std::string s) {
    size_t start = s.find_first_not_of(' ');
    if (start == std::string::npos)
        return;
    s.erase(0, start);
    size_t space = s.find(' ');
    const std::string name = s.substr(0, space);
    const std::string value = space == std::string::npos ? "" : s.substr(space + 1);
    const long n = std::strtol(value.c_str(), nullptr, 0);
    struct {
        const char *name;
        long *field;
    } const numbers[] = {
        {"state", &g_player.state},       {"length", &g_player.lengthMs}, {"position", &g_player.positionMs},
        {"bitrate", &g_player.bitrate},   {"channels", &g_player.channels}, {"rate", &g_player.rate},
        {"version", &g_player.version},   {"count", &g_player.count},     {"index", &g_player.index},
        {"hang-after", &g_player.hangAfter}, {"hang-ms", &g_player.hangMs},
    };
    for (const auto &row : numbers)
        if (name == row.name)
            *row.field = n;
    if (name == "title") {
        size_t textStart = value.find(' ');
        if (n < 0 || n >= kTitleSlots)
            return;
        char *slot = g_player.titles[n];
        std::memset(slot, 0, kTitleSlotSize);
        if (textStart != std::string::npos)
            std::memcpy(slot, value.data() + textStart + 1, std::min<size_t>(value.size() - textStart - 1,
                                                                             kTitleSlotSize - 1));
    }
}

void runScript(const std::string &script) {
    size_t begin = 0;
    while (begin <= script.size()) {
        size_t end = script.find(';', begin);
        if (end == std::string::npos)
            end = script.size();
        runStatement(script.substr(begin, end - begin));
        begin = end + 1;
    }
}

LRESULT answerWinamp(WPARAM wParam, LPARAM lParam) {
    const Player &p = g_player;
    switch (lParam) {
    case 0:
        return g_qcd ? 0 : p.version;
    case 104:
        return p.state;
    case 105:
        if (wParam == 1)
            return p.lengthMs < 0 ? -1 : p.lengthMs / 1000;
        return wParam == 0 ? p.positionMs : 0;
    case 124:
        return p.count;
    case 125:
        return p.index;
    case 126:
        return wParam == 0 ? p.rate : wParam == 1 ? p.bitrate : wParam == 2 ? p.channels : 0;
    case 212:
        return wParam < kTitleSlots ? reinterpret_cast<LRESULT>(p.titles[wParam]) : 0;
    }
    return 0;
}

LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kRequest:
        if (window == g_canvas)
            break;
        onRequest(msg, wParam, lParam);
        return answerWinamp(wParam, lParam);
    case kQcdLength:
    case kQcdPosition:
    case kQcdVersion:
        if (!g_qcd || window != g_canvas)
            break;
        onRequest(msg, wParam, lParam);
        return msg == kQcdLength ? g_player.lengthMs : msg == kQcdPosition ? g_player.positionMs : g_player.version;
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        if (data->dwData != kScriptData)
            break;
        runScript(std::string(static_cast<const char *>(data->lpData), data->cbData));
        return TRUE;
    }
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

void parseCommandLine() {
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return;
    for (int i = 1; i + 1 < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"--log") {
            g_log = argv[++i];
        } else if (arg == L"--script") {
            const std::wstring w = argv[++i];
            runScript(std::string(w.begin(), w.end())); // scripts are ASCII
        }
    }
    LocalFree(argv);
}

HWND createWindow(HINSTANCE instance, const char *cls) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    if (!RegisterClassA(&wc))
        return nullptr;
    // Hidden: the readers only look the windows up.
    return CreateWindowExA(0, cls, cls, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
}

} // namespace

int run(HINSTANCE instance, bool qcd) {
    g_qcd = qcd;
    if (qcd) {
        g_player.rate = 44100;
        g_player.version = 4 << 16 | 51;
    }
    parseCommandLine();
    HWND canvas = qcd ? createWindow(instance, "PlayerCanvas") : nullptr;
    g_canvas = canvas;
    HWND protocol = createWindow(instance, "Winamp v1.x");
    if (!protocol || (qcd && !canvas))
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(protocol);
    if (canvas)
        DestroyWindow(canvas);
    return 0;
}

} // namespace player_double
