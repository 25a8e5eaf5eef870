#include "ui/pages.h"

#include "app/daroder.h"
#include "app/frame.h"
#include "ui/skin.h"

namespace {

// A page's own messages; true when it answered msg with result.
using PageRoute = bool (*)(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

int commandId(WPARAM wParam) { return LOWORD(wParam); }
int commandCode(WPARAM wParam) { return HIWORD(wParam); }

// What every page does alike.
bool commonMessage(Surface surface, HWND page, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (msg) {
    case WM_ERASEBKGND:
        result = 0; // the main window's background shows through
        return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        if (!g_main)
            return false;
        result = skinColour(surface, msg, wParam, lParam);
        return true;
    case WM_LBUTTONDOWN:
        dragMainWindow(page);
        return false;
    }
    return false;
}

LRESULT pageProc(Surface surface, PageRoute route, HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        LRESULT result = 0;
        const bool handled =
            route(page, msg, wParam, lParam, result) || commonMessage(surface, page, msg, wParam, lParam, result);
        // Once its own handler has run, a control that holds a setting gets it saved.
        if (msg == WM_COMMAND && g_main)
            g_main->settingChanged(surface, commandId(wParam), commandCode(wParam));
        if (handled)
            return result;
    } catch (...) {
        return 0; // nothing may unwind through user32
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}

bool routeStatusPage(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (msg) {
    case WM_DESTROY:
        KillTimer(page, TMR_SET_STATUS);
        return true;
    case WM_DRAWITEM:
        if (!g_main)
            return false;
        result = g_main->onDrawItem(kStatusPage, static_cast<int>(wParam),
                                    reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return true;
    case WM_COMMAND:
        if (g_main)
            g_main->onCommand(kStatusPage, commandId(wParam), commandCode(wParam), reinterpret_cast<HWND>(lParam),
                              page);
        return true;
    case WM_TIMER:
        if (g_main)
            g_main->onTimer(page, wParam);
        return true;
    }
    return false;
}

bool routeRobotPage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (msg) {
    case WM_DESTROY:
        if (g_main)
            g_main->releaseRobotPageBrushes();
        return false;
    case WM_CTLCOLOREDIT:
        return g_main &&
               g_main->robotPageColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), result);
    case WM_COMMAND:
        if (g_main)
            g_main->onRobotPageCommand(commandId(wParam), commandCode(wParam), reinterpret_cast<HWND>(lParam));
        return true;
    case WM_NOTIFY:
        if (!g_main)
            return false;
        result = g_main->onRobotPageNotify(reinterpret_cast<const NMHDR *>(lParam));
        return true;
    }
    return false;
}

bool routeOptionsPage(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    if (msg != WM_COMMAND || !g_main)
        return false;
    onOptionsPageCommand(page, commandId(wParam), commandCode(wParam), reinterpret_cast<HWND>(lParam));
    result = 0;
    return true;
}

bool routeLogPage(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (msg) {
    case WM_COMMAND:
        onLogPageCommand(page, commandId(wParam), commandCode(wParam), reinterpret_cast<HWND>(lParam));
        result = 0;
        return true;
    case WM_CTLCOLORSTATIC:
        return logPageColour(page, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), result);
    }
    return false;
}

} // namespace

void dragMainWindow(HWND page) {
    SendMessageA(GetParent(page), WM_SYSCOMMAND, kMoveByCaption, 0);
}

LRESULT CALLBACK statusPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    return pageProc(kStatusPage, routeStatusPage, page, msg, wParam, lParam);
}

LRESULT CALLBACK robotPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    return pageProc(kRobotPage, routeRobotPage, page, msg, wParam, lParam);
}

LRESULT CALLBACK optionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    return pageProc(kOptionsPage, routeOptionsPage, page, msg, wParam, lParam);
}

LRESULT CALLBACK logPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    return pageProc(kLogPage, routeLogPage, page, msg, wParam, lParam);
}
