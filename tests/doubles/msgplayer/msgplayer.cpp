// Stands in for BSPlayer or jetAudio (see msgplayer.h).
#include "msgplayer.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using msgplayer::kBystanderMessage;
using msgplayer::kScriptData;

const bool kBsPlayer = std::strcmp(MSGPLAYER_KIND, "bsplayer") == 0;

constexpr UINT kBsRequest = WM_USER + 2, kJetRequest = 0x82E4;
constexpr ULONG_PTR kBsFileName = 0x1010B, kJetTitle = 0x3001, kJetArtist = 0x3002;

struct Player {
    long state = 2;
    long lengthMs = 225000;
    long positionMs = 61500;
    long volume = 20;
    long version = 0x0201038A;
    long major = 8, minor = 1, build = 3;
    long count = 12, track = 4;
    long replyNul = 1;
    long hangAfter = -1;
    long hangMs = 20000;
    long bystander = 0;
    std::string path = "C:\\Music\\Song.mp3";
    std::string title = "Title", artist = "Artist";
};

Player g_player;
std::wstring g_log;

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

// Every request is logged and counted towards hang-after.
void onRequest(const std::string &line) {
    record(line);
    if (g_player.hangAfter == 0) {
        g_player.hangAfter = -1;
        Sleep(static_cast<DWORD>(g_player.hangMs));
    } else if (g_player.hangAfter > 0) {
        --g_player.hangAfter;
    }
}

void runStatement(std::string s) {
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string::npos)
        return;
    s.erase(0, start);
    const size_t space = s.find(' ');
    const std::string name = s.substr(0, space);
    const std::string value = space == std::string::npos ? "" : s.substr(space + 1);
    const struct {
        const char *name;
        long *field;
    } numbers[] = {
        {"state", &g_player.state},   {"length", &g_player.lengthMs}, {"position", &g_player.positionMs},
        {"volume", &g_player.volume}, {"version", &g_player.version}, {"major", &g_player.major},
        {"minor", &g_player.minor},   {"build", &g_player.build},     {"count", &g_player.count},
        {"track", &g_player.track},   {"reply-nul", &g_player.replyNul}, {"hang-after", &g_player.hangAfter},
        {"hang-ms", &g_player.hangMs}, {"bystander", &g_player.bystander},
    };
    for (const auto &row : numbers)
        if (name == row.name)
            *row.field = std::strtol(value.c_str(), nullptr, 0);
    if (name == "path")
        g_player.path = value;
    else if (name == "title")
        g_player.title = value;
    else if (name == "artist")
        g_player.artist = value;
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

LRESULT answerBsPlayer(WPARAM code) {
    const Player &p = g_player;
    switch (code) {
    case 0x10000:
        return p.version;
    case 0x10100:
        return p.lengthMs;
    case 0x10101:
        return p.positionMs;
    case 0x10102:
        return p.state;
    case 0x10105:
        return p.volume;
    }
    return 0;
}

// BSPlayer's file name: the requester's memory at the 32-bit address it sent.
LRESULT writeFileName(HWND requester, const COPYDATASTRUCT &data) {
    std::string line = "copydata 1010b " + std::to_string(data.cbData) + " ";
    for (DWORD i = 0; i < data.cbData && data.lpData; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<const unsigned char *>(data.lpData)[i]);
        line += hex;
    }
    onRequest(line);
    if (data.cbData != 4 || !data.lpData)
        return FALSE;
    uint32_t address = 0;
    std::memcpy(&address, data.lpData, 4);
    DWORD pid = 0;
    GetWindowThreadProcessId(requester, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, pid);
    if (!process)
        return FALSE;
    SIZE_T written = 0;
    const BOOL ok = WriteProcessMemory(process, reinterpret_cast<void *>(static_cast<uintptr_t>(address)),
                                       g_player.path.c_str(), g_player.path.size() + 1, &written);
    CloseHandle(process);
    return ok;
}

void reply(HWND window, HWND to, ULONG_PTR code, const std::string &text) {
    COPYDATASTRUCT data = {code, static_cast<DWORD>(text.size() + (g_player.replyNul ? 1 : 0)),
                           const_cast<char *>(text.c_str())};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL, 5000, &ignored);
    if (g_player.bystander)
        SendMessageTimeoutA(reinterpret_cast<HWND>(static_cast<INT_PTR>(g_player.bystander)), kBystanderMessage,
                            reinterpret_cast<WPARAM>(to), static_cast<LPARAM>(code), SMTO_NORMAL, 5000, &ignored);
}

LRESULT answerJetAudio(HWND window, WPARAM wParam, LPARAM command) {
    const Player &p = g_player;
    switch (command) {
    case 1:
        return p.state;
    case 7:
        return p.count;
    case 8:
        return p.track;
    case 9:
        return p.positionMs;
    case 10:
        return p.lengthMs;
    case 12:
        reply(window, reinterpret_cast<HWND>(wParam), kJetTitle, p.title);
        return 1;
    case 13:
        reply(window, reinterpret_cast<HWND>(wParam), kJetArtist, p.artist);
        return 1;
    case 127:
        return p.volume;
    case 995:
        return p.major;
    case 996:
        return p.minor;
    case 997:
        return p.build;
    }
    return 0;
}

std::string requestLine(UINT msg, WPARAM wParam, LPARAM lParam) {
    return std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
}

LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kBsRequest:
        if (!kBsPlayer)
            break;
        onRequest(requestLine(msg, wParam, lParam));
        return answerBsPlayer(wParam);
    case kJetRequest:
        if (kBsPlayer)
            break;
        // The window handle in wParam varies from run to run: logged as 0 or 1.
        onRequest(requestLine(msg, wParam != 0, lParam));
        return answerJetAudio(window, wParam, lParam);
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        if (data->dwData == kScriptData) {
            runScript(std::string(static_cast<const char *>(data->lpData), data->cbData));
            return TRUE;
        }
        if (kBsPlayer && data->dwData == kBsFileName)
            return writeFileName(reinterpret_cast<HWND>(wParam), *data);
        break;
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
        const std::wstring arg = argv[i];
        if (arg == L"--log") {
            g_log = argv[++i];
        } else if (arg == L"--script") {
            const std::wstring w = argv[++i];
            runScript(std::string(w.begin(), w.end())); // scripts are ASCII
        }
    }
    LocalFree(argv);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    parseCommandLine();
    const char *cls = kBsPlayer ? "BSPlayer" : "COWON Jet-Audio Remocon Class";
    const char *title = kBsPlayer ? "BSPlayer" : "Jet-Audio Remote Control";
    WNDCLASSA wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    if (!RegisterClassA(&wc))
        return 1;
    HWND window =
        CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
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
