// Stands in for Yahoo! Messenger: its windows, registry values and COM server,
// recording what Quorvel sends it (see yahoo_double.h).
#include "double.h"
#include "yahoo_double.h"

#include <shellapi.h>

#include <cwchar>
#include <cstring>
#include <string>

// Runs a hidden window and, unless told otherwise, a COM server on one thread, driven by the
// command line. WinMain parses the options first, since the registry value, server and windows all
// depend on them, then pumps messages until the main window is destroyed. Through mainProc that
// window takes both the commands to be logged and the tests' own control messages, some of which
// it hands on to the conversation functions. COM calls reach the server through the same message
// loop, so a slow handler on either side holds up the other.
DoubleOptions g_options;

// Opens and closes the log for each line, so a line can be read as soon as it is written. The
// share flags let another process read or even delete the file meanwhile; OPEN_ALWAYS then creates
// it afresh.
void record(const std::string &line) {
    if (g_options.log.empty())
        return;
    HANDLE file = CreateFileW(g_options.log.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

namespace {

HINSTANCE g_instance;
HWND g_top;
HWND g_disconnected;
WPARAM g_lastSync;

void parseCommandLine() {
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == L"--log" && hasValue)
            g_options.log = argv[++i];
        else if (arg == L"--reg-id" && hasValue)
            g_options.regId = argv[++i];
        else if (arg == L"--com-id" && hasValue)
            g_options.comId = argv[++i];
        else if (arg == L"--signed-out")
            g_options.signedOut = true;
        else if (arg == L"--no-com")
            g_options.com = false;
        else if (arg == L"--com-hang" && hasValue)
            g_options.comHangMs = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
        else if (arg == L"--com-create-ms" && hasValue)
            g_options.comCreateMs = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
    }
    LocalFree(argv);
}

void writeUserId(const std::wstring &id) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\yahoo\\pager", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    // The size is in bytes and includes the terminator: "bob" gives (3 + 1) * 2 = 8.
    RegSetValueExW(key, L"Yahoo! User ID", 0, REG_SZ, reinterpret_cast<const BYTE *>(id.c_str()),
                   static_cast<DWORD>((id.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// Signed out is shown by the mere existence of the child window, so repeating the current state
// does nothing. It needs g_top and the registered window class.
void setSignedOut(bool out) {
    if (out && !g_disconnected)
        g_disconnected = CreateWindowExW(0, L"YDisconnectedWindow", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                         g_top, nullptr, g_instance, nullptr);
    else if (!out && g_disconnected) {
        DestroyWindow(g_disconnected);
        g_disconnected = nullptr;
    }
}

LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // The messenger is told some commands by a posted message, the rest by a sent one.
        record((InSendMessage() ? "command " : "posted ") + std::to_string(wParam) + " " + std::to_string(lParam));
        return 0;
    case yahoo_double::kMsgSetSignedOut:
        setSignedOut(wParam != 0);
        return 0;
    case yahoo_double::kMsgSync:
        g_lastSync = wParam;
        return 0;
    case yahoo_double::kMsgLastSync:
        return static_cast<LRESULT>(g_lastSync);
    case yahoo_double::kMsgVanish:
        vanishConversation(static_cast<int>(wParam));
        return 0;
    case yahoo_double::kMsgHangConversation:
        hangConversation(static_cast<int>(wParam), static_cast<DWORD>(lParam));
        return 0;
    case yahoo_double::kMsgConversation:
        return reinterpret_cast<LRESULT>(conversationWindow(static_cast<int>(wParam)));
    case yahoo_double::kMsgStallCom:
        stallCom(static_cast<DWORD>(wParam));
        return 0;
    case yahoo_double::kMsgRecoverConversation:
        recoverConversation(static_cast<int>(wParam));
        return 0;
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        const char *bytes = static_cast<const char *>(data->lpData);
        if (data->dwData == yahoo_double::kCopyOpen)
            return openConversation(bytes, data->cbData);
        if (data->dwData == yahoo_double::kCopyTitle && data->cbData >= 4) {
            int n;
            memcpy(&n, bytes, 4);
            setConversationTitle(n, bytes + 4, data->cbData - 4);
        }
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool registerClass(const wchar_t *name, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = g_instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_instance = instance;
    parseCommandLine();
    // A single-threaded apartment has incoming COM calls delivered by this thread's message loop,
    // so the server's objects and the windows need no locking between them.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    if (!g_options.regId.empty())
        writeUserId(g_options.regId);

    // The server is up before the windows appear: tests wait for the windows.
    if (g_options.com && !startServer())
        return 1;
    if (!registerClass(L"yahooBuddyMain", mainProc) || !registerClass(L"YTopWindow", DefWindowProcW) ||
        !registerClass(L"YDisconnectedWindow", DefWindowProcW) || !registerConversationClasses(instance))
        return 1;
    // Left hidden: Quorvel only looks the windows up, and under Wine without a
    // window manager closing a shown window stalls for two seconds.
    HWND main = CreateWindowExW(0, L"yahooBuddyMain", L"Yahoo! Messenger", WS_OVERLAPPEDWINDOW, 600, 40, 240,
                                480, nullptr, nullptr, instance, nullptr);
    g_top = CreateWindowExW(0, L"YTopWindow", L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 60, main, nullptr,
                            instance, nullptr);
    if (!main || !g_top)
        return 1;
    // Must follow the creation of g_top, the parent of the window this may create.
    setSignedOut(g_options.signedOut);

    MSG msg;
    // Stops on WM_QUIT (0) as well as on an error (-1).
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (g_options.com)
        stopServer();
    CoUninitialize();
    return 0;
}
