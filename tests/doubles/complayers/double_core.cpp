// The part every COM player double shares: command line, script, window, log
// and the class registration while the double runs.
#include "double_core.h"

#include "com_player_double.h"

#include <shellapi.h>

#include <cwchar>
#include <string>

PlayerState g_state;

namespace {

std::wstring g_log;

std::wstring widen(const char *bytes, size_t n) {
    std::wstring text;
    if (n == 0)
        return text;
    int units = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(n), nullptr, 0);
    text.resize(static_cast<size_t>(units));
    MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(n), &text[0], units);
    return text;
}

std::wstring trimmed(const std::wstring &s) {
    size_t b = s.find_first_not_of(L' ');
    if (b == std::wstring::npos)
        return L"";
    return s.substr(b, s.find_last_not_of(L' ') - b + 1);
}

// "039A03B1": UTF-16 units, four hex digits each, for titles the script's code page cannot carry.
std::wstring fromHexUnits(const std::wstring &hex) {
    std::wstring text;
    for (size_t i = 0; i + 4 <= hex.size(); i += 4)
        text += static_cast<wchar_t>(std::wcstoul(hex.substr(i, 4).c_str(), nullptr, 16));
    return text;
}

void statement(const std::wstring &s) {
    const std::wstring text = trimmed(s);
    const size_t gap = text.find(L' ');
    const std::wstring name = text.substr(0, gap);
    const std::wstring value = gap == std::wstring::npos ? L"" : text.substr(gap + 1);
    if (name == L"state")
        g_state.state = value == L"paused" ? 2 : value == L"stopped" ? 0 : 1;
    else if (name == L"title")
        g_state.title = value;
    else if (name == L"wtitle")
        g_state.title = fromHexUnits(value);
    else if (name == L"artist")
        g_state.artist = value;
    else if (name == L"version")
        g_state.version = value;
    else if (name == L"stream")
        g_state.stream = value;
    else if (name == L"file")
        g_state.file = value;
    else if (name == L"bitrate")
        g_state.bitrate = value;
    else if (name == L"rate")
        g_state.rate = value;
    else if (name == L"length")
        g_state.lengthMs = number(value);
    else if (name == L"position")
        g_state.positionMs = number(value);
    else if (name == L"volume")
        g_state.volume = number(value);
    else if (name == L"count")
        g_state.count = number(value);
    else if (name == L"number")
        g_state.number = number(value);
    else if (name == L"notrack")
        g_state.noTrack = number(value) != 0;
    else if (name == L"fail")
        g_state.failItem = number(value);
    else if (name == L"hang")
        g_state.hangMs = static_cast<DWORD>(number(value));
}

void runScript(const std::wstring &script) {
    size_t start = 0;
    for (;;) {
        size_t end = script.find(L';', start);
        statement(script.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
}

std::wstring parseCommandLine() {
    std::wstring script;
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return script;
    bool launched = false;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"--log" && i + 1 < argc)
            g_log = argv[++i];
        else if (arg == L"--script" && i + 1 < argc)
            script = argv[++i];
        else if (arg == L"-Embedding" || arg == L"/Embedding")
            launched = true;
    }
    LocalFree(argv);
    if (launched)
        record("launched by COM");
    return script;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        if (data->dwData != com_player_double::kScriptData)
            return FALSE;
        runScript(widen(static_cast<const char *>(data->lpData), data->cbData));
        return TRUE;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void registerLocalServer(const wchar_t *clsidKey) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    std::wstring key = std::wstring(clsidKey) + L"\\LocalServer32";
    std::wstring command = L"\"" + std::wstring(path, n) + L"\"";
    HKEY hkey;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(hkey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(hkey);
}

void unregisterLocalServer(const wchar_t *clsidKey) {
    std::wstring key = std::wstring(clsidKey) + L"\\LocalServer32";
    RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, clsidKey);
}

} // namespace

void record(const std::string &line) {
    if (g_log.empty())
        return;
    HANDLE file = CreateFileW(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

void enterCall() {
    if (DWORD ms = g_state.hangMs) {
        g_state.hangMs = 0;
        Sleep(ms);
    }
}

LONG number(const std::wstring &text) { return static_cast<LONG>(std::wcstol(text.c_str(), nullptr, 10)); }

BSTR bstr(const std::wstring &text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

int runDouble(HINSTANCE instance, const PlayerKind &kind) {
    runScript(parseCommandLine());
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    registerLocalServer(kind.clsidKey);
    DWORD cookie = 0;
    // The server is up before the window appears: tests wait for the window.
    if (FAILED(CoRegisterClassObject(*kind.clsid, kind.factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        return 1;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kind.windowClass;
    if (!RegisterClassW(&wc))
        return 1;
    // Left hidden, as the other doubles: the readers only look the window up.
    if (!CreateWindowExW(0, kind.windowClass, kind.windowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                         instance, nullptr))
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    CoRevokeClassObject(cookie);
    unregisterLocalServer(kind.clsidKey);
    CoUninitialize();
    return 0;
}
