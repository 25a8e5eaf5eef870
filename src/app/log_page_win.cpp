#include "base/activity_log.h"

#include "app/log_line.h"
#include "ui/control_ids.h"
#include "ui/pages.h"

#include <new>
#include <string>

namespace {

HWND logEdit = nullptr;

constexpr COLORREF kLogText = RGB(0, 255, 0);
constexpr COLORREF kLogBackground = RGB(0, 0, 0);

void writeLogLine(const char *text) {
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

}  // namespace

void attachLogEdit(HWND edit) {
    logEdit = edit;
    setLogSink(edit ? writeLogLine : nullptr);
}

void onLogPageCommand(HWND page, int id, int code, HWND control) {
    if (id == ID_EDT_LOG && code == EN_SETFOCUS)
        HideCaret(control);
    else if (id == ID_BTN_CLEARLOG)
        SetDlgItemTextA(page, ID_EDT_LOG, "");
}

bool logPageColour(HWND page, HWND control, HDC dc, LRESULT &brush) {
    if (control != GetDlgItem(page, ID_EDT_LOG))
        return false;
    SetTextColor(dc, kLogText);
    SetBkColor(dc, kLogBackground);
    brush = reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    return true;
}
