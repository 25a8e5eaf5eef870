// The live preview on the status page: the status the cycle would publish
// now, and how many updates per hour each messenger would get from it.
#include "app/daroder.h"

#include "app/frame.h"
#include "status/cycle_timing.h"
#include "status/status_text.h"
#include "ui/control_ids.h"
#include "ui/tooltip.h"

#include <utility>
#include <vector>

namespace {
// The free row between the no-player and the time-up templates. The preview
// stays in every mode: it shows what publishing would send before it starts.
constexpr int kTop = 127, kHeight = 13;
constexpr char kPreviewTip[] = "The status as it would be published now";
constexpr char kRatesTip[] = "Updates per hour each messenger would get, sending only changes and holding back floods";
constexpr char kNoMessenger[] = "no messenger switched on";

HWND makeControl(const char *cls, DWORD style, int id, int x, int width, HWND page, HINSTANCE instance) {
    HWND control = CreateWindowExA(0, cls, nullptr, WS_CHILD | WS_VISIBLE | style, x, kTop, width, kHeight, page,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // Above the status panel, which was made first.
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return control;
}

void setTextIfChanged(HWND control, const std::string &text) {
    char shown[300] = "";
    GetWindowTextA(control, shown, sizeof shown);
    if (text.size() >= sizeof shown - 1 || text != shown)
        SetWindowTextA(control, text.c_str());
}
} // namespace

void DAROder::createPreview() {
    HWND page = pages_[kStatusPage];
    previewEdit_ = makeControl("EDIT", ES_READONLY | ES_AUTOHSCROLL, ID_EDT_PREVIEW, 10, 270, page, instance_);
    previewRates_ = makeControl("STATIC", SS_RIGHT | SS_NOTIFY | SS_ENDELLIPSIS, ID_STC_PREVIEWRATES, 285, 185, page,
                                instance_);
    if (previewEdit_)
        toolTip_->addTool(previewEdit_, kPreviewTip);
    if (previewRates_)
        toolTip_->addTool(previewRates_, kRatesTip);
    SetTimer(page, TMR_PREVIEW, kCycleMs, nullptr);
}

void DAROder::previewStatus() {
    // Nobody sees a preview on a hidden page or window: it costs nothing then.
    if (publishing_ || !previewEdit_ || !IsWindowVisible(previewEdit_))
        return;
    const std::string tmpl = chosenTemplate();
    const std::string whole = expandMacros(tmpl);
    const StatusParts parts = splitStatus(whole);
    const int type = parts.prefixType >= 0
                         ? parts.prefixType
                         : static_cast<int>(SendDlgItemMessageA(pages_[kStatusPage], ID_CMB_YICON, CB_GETCURSEL, 0, 0));
    showPreview(tmpl, whole, yahooWorkingText(parts.yahoo, type), std::string(parts.others), type);
}

void DAROder::showPreview(const std::string &tmpl, const std::string &whole, const std::string &yahooText,
                          const std::string &text, int type) {
    if (!previewEdit_ || !previewRates_)
        return;
    if (tmpl != previewTemplate_) {
        previewTemplate_ = tmpl;
        messengers_.resetTallies();
    }
    const DWORD tick = GetTickCount();
    if (previewTick_)
        previewMs_ += static_cast<DWORD>(tick - previewTick_);
    previewTick_ = tick ? tick : 1;
    messengers_.tally(previewMs_, {yahooText, text, type});
    const std::string line = ratesLine(messengers_.rates(previewMs_));
    setTextIfChanged(previewEdit_, whole);
    setTextIfChanged(previewRates_, line.empty() ? kNoMessenger : line);
}
