#include "app/daroder.h"
#include "app/frame.h"
#include "app/snap.h"
#include "players/push_protocol.h"
#include "ui/skin.h"

#include <commctrl.h>

namespace {
void onCreate(HWND window) {
    g_main->attachMainWindow(window);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                ICC_COOL_CLASSES | ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS |
                                                ICC_NATIVEFNTCTL_CLASS | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    HMENU system = GetSystemMenu(window, FALSE);
    DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_RESTORE, MF_BYCOMMAND);
}

void onWindowPosChanging(HWND window, WINDOWPOS *pos) {
    if (pos->flags & SWP_NOMOVE)
        return;
    int cx = pos->cx, cy = pos->cy;
    if (pos->flags & SWP_NOSIZE) { // the proposal carries no size: use the current one
        RECT r;
        GetWindowRect(window, &r);
        cx = r.right - r.left;
        cy = r.bottom - r.top;
    }
    const SnapRect area{g_workArea.left, g_workArea.top, g_workArea.right, g_workArea.bottom};
    snapToWorkArea(area, pos->x, pos->y, cx, cy);
}

LRESULT onNotify(const NMHDR *nm) {
    if (nm->code != TCN_SELCHANGING && nm->code != TCN_SELCHANGE)
        return 0;
    const int tab = static_cast<int>(SendMessageA(nm->hwndFrom, TCM_GETCURSEL, 0, 0));
    g_main->showPage(tab, nm->code == TCN_SELCHANGE);
    return 0;
}

LRESULT route(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        onCreate(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        g_main->shutdown();
        return 0;
    case WM_ENDSESSION:
        if (wParam)
            g_main->shutdown();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED && IsWindowVisible(window))
            ShowWindow(window, SW_HIDE);
        return 0;
    case WM_CLOSE:
        ShowWindow(window, SW_MINIMIZE);
        return 0;
    case WM_DRAWITEM:
        return g_main->onDrawItem(kMainWindow, static_cast<int>(wParam),
                                  reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
    case WM_MEASUREITEM:
        return measureMenuItem(wParam, reinterpret_cast<MEASUREITEMSTRUCT *>(lParam));
    case WM_WINDOWPOSCHANGING:
        onWindowPosChanging(window, reinterpret_cast<WINDOWPOS *>(lParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(reinterpret_cast<const NMHDR *>(lParam));
    case WM_NCHITTEST: {
        LRESULT hit = DefWindowProcA(window, msg, wParam, lParam);
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_CHAR:
        return g_main->onChar(wParam);
    case WM_COMMAND:
        g_main->settingChanged(kMainWindow, LOWORD(wParam), HIWORD(wParam));
        g_main->onCommand(kMainWindow, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam), window);
        return 0;
    case WM_TIMER:
        g_main->onTimer(window, wParam);
        return 0;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(
            g_main->onCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), kMainWindow));
    case WM_ENTERSIZEMOVE:
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &g_workArea, 0);
        return 0;
    case WM_EXITSIZEMOVE:
        return 0;
    case WM_COPYDATA:
        if (lParam)
            g_main->onPlayerCopyData(reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT *>(lParam));
        return TRUE;
    case FOOBAR_STATUS_MESSAGE:
    case RADLIGHT_STATUS_MESSAGE:
    case ZOOM_NOTIFY_MESSAGE:
        g_main->onPlayerMessage(msg, wParam, lParam);
        return 0;
    case WM_HOTKEY:
        g_main->showEmoticonMenu();
        return 0;
    case WM_UPDATE_SOCKET:
        return g_main->onUpdateSocketEvent(wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_TRAYNOTIFY:
        g_main->onTrayNotify(wParam, lParam);
        return 0;
    }
    LRESULT attached = 0;
    if (g_main->onMessengerMessage(msg, wParam, lParam, attached))
        return attached;
    return DefWindowProcA(window, msg, wParam, lParam);
}
} // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        if (!g_main)
            return DefWindowProcA(window, msg, wParam, lParam);
        return route(window, msg, wParam, lParam);
    } catch (...) {
        return 0; // nothing may unwind through user32
    }
}
