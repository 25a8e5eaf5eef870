#include "ui/tooltip.h"

#include <commctrl.h>
#include <cstddef>

namespace {

// The tool record without its trailing reserved pointer: the size every
// version of the common controls accepts (44 bytes on 32-bit Windows).
constexpr UINT kToolInfoSize = offsetof(TTTOOLINFOA, lParam) + sizeof(LPARAM);
#ifndef _WIN64
static_assert(kToolInfoSize == 44, "TOOLINFO as the common controls 4.70 know it");
#endif

constexpr WPARAM kTitleIconInfo = 1;
constexpr WPARAM kTitleIconNone = 0;
constexpr LPARAM kBalloonAutoPop = 32767;
constexpr LPARAM kDefaultAutoPop = -1;
constexpr LPARAM kBalloonWidth = 1000;

TTTOOLINFOA toolFor(HWND control, HINSTANCE instance, const char *text) {
    TTTOOLINFOA info = {};
    info.cbSize = kToolInfoSize;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // The tool's window is the control itself, so its notifications
    // (TTN_POP) reach the control.
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.hinst = instance;
    info.lpszText = const_cast<char *>(text);
    return info;
}

void changeStyle(HWND window, LONG_PTR add, LONG_PTR remove) {
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    SetWindowLongPtrA(window, GWL_STYLE, (style | add) & ~remove);
}

}  // namespace

CToolTip::CToolTip(HWND mainWindow) {
    instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
    tipWindow.reset(CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mainWindow, nullptr, instance,
                                    nullptr));
    SetWindowPos(tipWindow.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CToolTip::addTool(HWND control, const char *text) {
    TTTOOLINFOA info = toolFor(control, instance, text);
    SendMessageA(tipWindow.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTip::updateTipText(HWND control, const char *text) {
    TTTOOLINFOA info = toolFor(control, instance, text);
    SendMessageA(tipWindow.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTip::showBalloon(HWND control, const char *title, const char *text) {
    changeStyle(tipWindow.get(), TTS_BALLOON, WS_BORDER);
    SendMessageA(tipWindow.get(), TTM_SETTITLEA, kTitleIconInfo, reinterpret_cast<LPARAM>(title));
    SendMessageA(tipWindow.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, kBalloonAutoPop);
    updateTipText(control, text);
    SendMessageA(tipWindow.get(), TTM_SETMAXTIPWIDTH, 0, kBalloonWidth);
    SendMessageA(tipWindow.get(), TTM_POPUP, 0, 0);
}

void CToolTip::hideBalloon(HWND control, const char *text) {
    changeStyle(tipWindow.get(), WS_BORDER, TTS_BALLOON);
    SendMessageA(tipWindow.get(), TTM_SETTITLEA, kTitleIconNone, reinterpret_cast<LPARAM>(""));
    SendMessageA(tipWindow.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, kDefaultAutoPop);
    // A tip on screen keeps the balloon's text until it goes.
    if (!IsWindowVisible(tipWindow.get()))
        updateTipText(control, text);
}
