// Stands in for Google Talk's client windows and status editor (see googletalk_double.h).
#include "doubles/messenger_common/double_main.h"
#include "googletalk_double.h"

#include <string>

namespace {

messenger_double::Log g_log;
HWND g_main, g_editor;
bool g_logging;
bool g_hangOnMove;

LRESULT CALLBACK statusViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        g_log.record("click " + std::to_string(wParam) + " " + std::to_string(static_cast<short>(LOWORD(lParam))) +
                     " " + std::to_string(static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_COMMAND: {
        if (g_editor && reinterpret_cast<HWND>(lParam) == g_editor)
            return 0; // the editor's own notifications
        char line[64];
        std::snprintf(line, sizeof line, "command %llx %lld", static_cast<unsigned long long>(wParam),
                      static_cast<long long>(lParam));
        g_log.record(line);
        if (HIWORD(wParam) == EN_KILLFOCUS) {
            std::wstring text;
            if (g_editor) {
                text.resize(static_cast<size_t>(GetWindowTextLengthW(g_editor)) + 1);
                text.resize(static_cast<size_t>(GetWindowTextW(g_editor, &text[0], static_cast<int>(text.size()))));
            }
            g_log.record("status " + messenger_double::hexUnits(text.data(), text.size()));
        }
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK topProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (messenger_double::handleControl(msg, wParam, result))
        return result;
    switch (msg) {
    case googletalk_double::kMsgHideMain:
        ShowWindow(g_main, SW_HIDE);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto *pos = reinterpret_cast<const WINDOWPOS *>(lParam);
        if (g_logging && hwnd == g_main && (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW) || !(pos->flags & SWP_NOMOVE))) {
            std::string line = "windowpos ";
            line += pos->flags & SWP_NOMOVE ? "same same" : std::to_string(pos->x) + " " + std::to_string(pos->y);
            line += pos->flags & SWP_SHOWWINDOW ? " show" : pos->flags & SWP_HIDEWINDOW ? " hide" : " -";
            g_log.record(line);
            if (g_hangOnMove)
                Sleep(INFINITE); // a client whose thread stops once its window was moved
        }
        break;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND makeChild(HWND parent, const wchar_t *cls, HINSTANCE instance) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 100, parent, nullptr, instance, nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    bool docked = false, hidden = false, editor = true;
    const auto args = messenger_double::arguments();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--log" && i + 1 < args.size())
            g_log.open(args[++i]);
        else if (args[i] == L"--docked")
            docked = true;
        else if (args[i] == L"--hidden")
            hidden = true;
        else if (args[i] == L"--no-editor")
            editor = false;
        else if (args[i] == L"--hang-on-move")
            g_hangOnMove = true;
    }
    const wchar_t *mainClass = L"Google Talk - Google Xmpp Client GUI Window";
    using messenger_double::registerClass;
    if (!registerClass(instance, mainClass, topProc) || !registerClass(instance, L"_GD_Sidebar", topProc) ||
        !registerClass(instance, L"PluginHost", DefWindowProcW) ||
        !registerClass(instance, L"ATL:017DC0C0", DefWindowProcW) ||
        !registerClass(instance, L"Main View", DefWindowProcW) ||
        !registerClass(instance, L"Status View 2", statusViewProc) || !LoadLibraryW(L"riched20.dll"))
        return 1;

    if (docked) {
        HWND sidebar = CreateWindowExW(0, L"_GD_Sidebar", L"", WS_POPUP, 0, 0, 240, 600, nullptr, nullptr, instance,
                                       nullptr);
        g_main = makeChild(makeChild(makeChild(sidebar, L"PluginHost", instance), L"ATL:017DC0C0", instance), mainClass,
                           instance);
    } else {
        g_main = CreateWindowExW(0, mainClass, L"Google Talk", WS_OVERLAPPEDWINDOW | (hidden ? 0 : WS_VISIBLE),
                                 googletalk_double::kMainX, googletalk_double::kMainY, 240, 480, nullptr, nullptr,
                                 instance, nullptr);
    }
    HWND view = makeChild(makeChild(g_main, L"Main View", instance), L"Status View 2", instance);
    if (!view)
        return 1;
    if (editor)
        g_editor = CreateWindowExW(0, L"RichEdit20W", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 20, view,
                                   nullptr, instance, nullptr);
    if (editor && !g_editor)
        return 1;
    g_logging = true;
    return messenger_double::messageLoop();
}
