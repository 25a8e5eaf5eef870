// The live preview on the status page: the status the cycle would publish
// now, and how many updates per hour each messenger would get from it.
#include "status/status_cycle.h"

#include "status/cycle_timing.h"
#include "status/macros.h"
#include "status/status_host.h"
#include "status/status_text.h"

namespace {
constexpr char kNoMessenger[] = "no messenger switched on";

// Unchanged texts are not set again: the edit would repaint every cycle.
void setTextIfChanged(HWND control, std::string &shown, const std::string &text) {
    if (text != shown && SetWindowTextA(control, text.c_str()))
        shown = text;
}
} // namespace

void CStatusCycle::attachPreview(HWND edit, HWND rates) {
    previewEdit_ = edit;
    previewRates_ = rates;
    previewPaced_ = false;
}

bool CStatusCycle::previewSeen() const {
    return !publishing_ && previewEdit_ && IsWindowVisible(previewEdit_);
}

// No timer of its own: its messages would wake the program as often again.
bool CStatusCycle::previewDue() {
    if (!previewSeen()) {
        previewPaced_ = false; // nobody sees it: shown fresh once it is back
        return false;
    }
    const DWORD now = GetTickCount();
    if (!previewPaced_) {
        previewPaced_ = true;
        previewDueTick_ = now + kCycleMs;
        return true;
    }
    return previewTickDue(now, previewDueTick_);
}

void CStatusCycle::previewStatus() {
    if (!previewSeen())
        return;
    const std::string tmpl = chosenTemplate();
    const ExpandedStatus expanded = expandStatus(tmpl);
    const std::string &whole = expanded.text;
    const StatusParts parts = splitStatus(whole);
    const int type = parts.prefixType >= 0 ? parts.prefixType : statusType_;
    showPreview(tmpl, whole, yahooWorkingText(parts.yahoo, type), std::string(parts.others),
                std::u16string(wideOthers(expanded.wide, parts.prefixType)), type);
}

void CStatusCycle::showPreview(const std::string &tmpl, const std::string &whole, const std::string &yahooText,
                               const std::string &text, const std::u16string &wideText, int type) {
    if (!previewEdit_ || !previewRates_)
        return;
    if (tmpl != previewTemplate_) {
        previewTemplate_ = tmpl;
        host_.resetTallies();
    }
    const DWORD tick = GetTickCount();
    if (previewTick_)
        previewMs_ += static_cast<DWORD>(tick - previewTick_);
    previewTick_ = tick ? tick : 1;
    host_.tally(previewMs_, yahooText, text, wideText, type);
    const std::string line = host_.ratesLine(previewMs_);
    setTextIfChanged(previewEdit_, previewShown_, whole);
    setTextIfChanged(previewRates_, ratesShown_, line.empty() ? kNoMessenger : line);
}
