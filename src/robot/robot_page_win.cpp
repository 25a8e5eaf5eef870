#include "ui/pages.h"

#include "app/handles.h"
#include "ui/control_ids.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Background of the answer name and target edits; lives as long as the page.
UniqueBrush whiteBrush;

} // namespace

bool robotPageColour(HWND control, HDC dc, LRESULT &brush) {
    const int id = GetDlgCtrlID(control);
    if (id != ID_EDT_ANSWERNAME && id != ID_EDT_TARGETIDS)
        return false;
    if (!whiteBrush)
        whiteBrush.reset(CreateSolidBrush(kWhite));
    SetTextColor(dc, id == ID_EDT_ANSWERNAME ? RGB(0, 0, 255) : RGB(255, 0, 0));
    SetBkColor(dc, kWhite);
    brush = reinterpret_cast<LRESULT>(whiteBrush.get());
    return true;
}

void releaseRobotPageBrushes() {
    whiteBrush.reset();
}
