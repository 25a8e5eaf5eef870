#include "app/daroder.h"
#include "app/handles.h"
#include "ui/control_ids.h"
#include "ui/pages.h"
#include "ui/skin.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Background of the answer name and target edits; lives as long as the page.
UniqueBrush whiteBrush;

LRESULT onEditColour(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    if (id == ID_EDT_ANSWERNAME || id == ID_EDT_TARGETIDS) {
        if (!whiteBrush)
            whiteBrush.reset(CreateSolidBrush(kWhite));
        SetTextColor(dc, id == ID_EDT_ANSWERNAME ? RGB(0, 0, 255) : RGB(255, 0, 0));
        SetBkColor(dc, kWhite);
        return reinterpret_cast<LRESULT>(whiteBrush.get());
    }
    if (g_main)
        return skinColour(kRobotPage, msg, wParam, lParam);
    return DefDlgProcA(page, msg, wParam, lParam);
}

} // namespace

LRESULT CALLBACK robotPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY:
        whiteBrush.reset();
        break;
    case WM_ERASEBKGND:
        return 0; // the main window's background shows through
    case WM_CTLCOLOREDIT:
        return onEditColour(page, msg, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        if (g_main)
            return skinColour(kRobotPage, msg, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
        dragMainWindow(page);
        break;
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}
