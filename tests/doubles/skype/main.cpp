// Stands in for Skype's window-message control interface (see skype_double.h).
#include "doubles/messenger_common/double_main.h"
#include "skype_double.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

messenger_double::Log g_log;
UINT g_discover, g_attach;
std::vector<LPARAM> g_script = {1, 0};
bool g_silent = false;
bool g_hangOnDiscover = false;
bool g_answering = true;
HWND g_client;
constexpr UINT kMsgRunScript = WM_APP + 1;

void sendAttach(HWND self, HWND to, LPARAM code) {
    char line[48];
    std::snprintf(line, sizeof line, "attach %llx", static_cast<unsigned long long>(code));
    g_log.record(line);
    DWORD_PTR ignored;
    SendMessageTimeoutW(to, g_attach, reinterpret_cast<WPARAM>(self), code, SMTO_NORMAL, 5000, &ignored);
}

std::string decodedText(const COPYDATASTRUCT *data) {
    const char *bytes = static_cast<const char *>(data->lpData);
    const void *nul = data->cbData ? std::memchr(bytes, '\0', data->cbData) : nullptr;
    if (!nul)
        return "not-utf8";
    const int n = static_cast<int>(static_cast<const char *>(nul) - bytes);
    if (n == 0)
        return "";
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, n, nullptr, 0);
    if (units <= 0)
        return "not-utf8";
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, n, &wide[0], units);
    return messenger_double::hexUnits(wide.data(), wide.size());
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (messenger_double::handleControl(msg, wParam, result))
        return result;
    if (msg == g_discover) {
        g_log.record("discover");
        if (g_hangOnDiscover)
            Sleep(INFINITE); // a window that never answers
        if (!g_silent) {
            g_client = reinterpret_cast<HWND>(wParam);
            // Answered later, as Skype does, not inside the sender's broadcast.
            PostMessageW(hwnd, kMsgRunScript, 0, 0);
        }
        return 0;
    }
    switch (msg) {
    case kMsgRunScript:
        for (LPARAM code : g_script)
            sendAttach(hwnd, g_client, code);
        return 0;
    case skype_double::kMsgAttach: {
        HWND to = lParam ? reinterpret_cast<HWND>(lParam) : g_client;
        sendAttach(hwnd, to, static_cast<LPARAM>(wParam));
        return 0;
    }
    case skype_double::kMsgSetAnswering:
        g_answering = wParam != 0;
        return 0;
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        char head[96];
        std::snprintf(head, sizeof head, "copydata %s %lx %lu ",
                      g_client && reinterpret_cast<HWND>(wParam) == g_client ? "client" : "other",
                      static_cast<unsigned long>(data->dwData), static_cast<unsigned long>(data->cbData));
        g_log.record(head + messenger_double::hexBytes(data->lpData, data->cbData) + " " + decodedText(data));
        return g_answering ? TRUE : FALSE;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<LPARAM> parseCodes(const std::wstring &text) {
    std::vector<LPARAM> codes;
    const wchar_t *p = text.c_str();
    while (*p) {
        wchar_t *end = nullptr;
        codes.push_back(static_cast<LPARAM>(std::wcstoul(p, &end, 16)));
        if (end == p)
            break;
        p = *end == L',' ? end + 1 : end;
    }
    return codes;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const auto args = messenger_double::arguments();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--log" && i + 1 < args.size())
            g_log.open(args[++i]);
        else if (args[i] == L"--attach" && i + 1 < args.size())
            g_script = parseCodes(args[++i]);
        else if (args[i] == L"--silent")
            g_silent = true;
        else if (args[i] == L"--hang-on-discover")
            g_hangOnDiscover = true;
        else if (args[i] == L"--refuse-commands")
            g_answering = false;
    }
    g_discover = RegisterWindowMessageW(L"SkypeControlAPIDiscover");
    g_attach = RegisterWindowMessageW(L"SkypeControlAPIAttach");
    // Top-level, so that the discover broadcast reaches it; hidden.
    if (!messenger_double::registerClass(instance, L"QuorvelSkypeDouble", windowProc) ||
        !CreateWindowExW(0, L"QuorvelSkypeDouble", L"Skype", WS_OVERLAPPEDWINDOW, 0, 0, 200, 300, nullptr, nullptr,
                         instance, nullptr))
        return 1;
    return messenger_double::messageLoop();
}
