#include "app/activity_log.h"

#include "app/daroder.h"
#include "app/log_line.h"
#include "ui/control_ids.h"
#include "ui/pages.h"
#include "ui/skin.h"

#include <new>
#include <string>

namespace {

HWND logEdit = nullptr;

constexpr COLORREF kLogText = RGB(0, 255, 0);
constexpr COLORREF kLogBackground = RGB(0, 0, 0);

void onLogCommand(HWND page, int id, int code, HWND control) {
    if (id == ID_EDT_LOG && code == EN_SETFOCUS)
        HideCaret(control);
    else if (id == ID_BTN_CLEARLOG)
        SetDlgItemTextA(page, ID_EDT_LOG, "");
}

LRESULT onLogColour(HDC dc) {
    SetTextColor(dc, kLogText);
    SetBkColor(dc, kLogBackground);
    return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
}

}  // namespace

void attachLogEdit(HWND edit) {
    logEdit = edit;
}

void addLog(const char *text) {
    if (!logEdit)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    try {
        std::string line = formatLogLine(now.wHour, now.wMinute, now.wSecond, text);
        SendMessageA(logEdit, EM_SETSEL, 0, 0);
        SendMessageA(logEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    } catch (const std::bad_alloc &) {
        // A line that cannot be allocated is not logged.
    }
}

LRESULT CALLBACK logPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        onLogCommand(page, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, ID_EDT_LOG))
            return onLogColour(reinterpret_cast<HDC>(wParam));
        if (g_main)
            return skinColour(kLogPage, msg, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        return 0; // the main window's background shows through
    case WM_LBUTTONDOWN:
        dragMainWindow(page);
        break;
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}
