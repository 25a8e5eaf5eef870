#include "status/status_cycle.h"

#include "base/random.h"
#include "status/cycle_timing.h"
#include "status/macros.h"
#include "status/status_host.h"
#include "status/status_text.h"
#include "status/status_timers.h"
#include "status/status_view.h"
#include "status/web_status_win.h"

#include <utility>

namespace {
constexpr int kTemplateMax = 273;
} // namespace

CStatusCycle::CStatusCycle(CStatusHost &host, CStatusView &view, CWebStatus *webStatus)
    : host_(host), view_(view), webStatus_(webStatus), clock_(view) {}

void CStatusCycle::attach(HWND page, HWND mainWindow) {
    page_ = page;
    mainWindow_ = mainWindow;
}

void CStatusCycle::tellWebStatus(const std::string &text, int type) {
    if (webStatus_ && webStatus_->present() && view_.webStatusChosen())
        webStatus_->update(text, type);
}

void CStatusCycle::startPublishing() {
    previewPaced_ = false; // the cycle refreshes the preview now
    const CycleTiming timing = host_.cyclePace();
    if (!SetTimer(page_, TMR_SET_STATUS, timing.cycleMs, nullptr))
        host_.showError(4, MB_ICONEXCLAMATION, "TMR_SET_STATUS");
    if (!SetTimer(mainWindow_, TMR_FLOOD_CTL, timing.floodMs, nullptr))
        host_.showError(4, MB_ICONEXCLAMATION, "TMR_FLOOD_CTL");
    if (!host_.hasPlayerReader())
        host_.createChosenPlayerReader();
    view_.listTemplate(view_.statusBoxText(kTemplateMax));
    schimbaStatus();
    publishing_ = true;
    view_.showRunState();
}

void CStatusCycle::stopPublishing() {
    if (!publishing_)
        return;
    KillTimer(page_, TMR_SET_STATUS);
    KillTimer(mainWindow_, TMR_FLOOD_CTL);
    publishing_ = false;
    host_.forgetYahooText();
    host_.publishingStopped();
    view_.showRunState();
    tellWebStatus("", 0);
}

std::string CStatusCycle::chosenTemplate() const {
    if (clock_.count() == 0 && view_.zeroTimeChosen())
        return view_.timeUpTemplate(kTemplateMax);
    if (!host_.hasPlayerReader() && view_.noPlayerChosen())
        return view_.noPlayerTemplate(kTemplateMax);
    return view_.statusBoxText(kTemplateMax);
}

void CStatusCycle::schimbaStatus() {
    const std::string tmpl = chosenTemplate();
    const ExpandedStatus expanded = expandStatus(tmpl);
    const std::string &whole = expanded.text;
    lastStatus_ = whole;
    const StatusParts parts = splitStatus(whole);
    if (parts.prefixType >= 0) {
        statusType_ = parts.prefixType;
        view_.showStatusType(statusType_);
    }
    const int type = statusType_;
    const std::string text(parts.others);
    const std::u16string wideText(wideOthers(expanded.wide, parts.prefixType));
    const std::string yahooText = yahooWorkingText(parts.yahoo, type);
    showPreview(tmpl, whole, yahooText, text, wideText, type);
    host_.publish(whole, yahooText, text, wideText, type);
}

void CStatusCycle::setMessageLines(std::vector<std::string> lines) {
    adoptMessageLines(std::move(lines), -1);
    view_.showMessageLines(messageLines_);
}

void CStatusCycle::adoptMessageLines(std::vector<std::string> lines, int line) {
    messageLines_ = std::move(lines);
    messageLine_ = line;
}

void CStatusCycle::nextMessageLine() {
    const size_t n = messageLines_.size();
    if (n == 0)
        return;
    size_t next;
    if (!view_.randomLines()) {
        next = messageLine_ < 0 ? 0 : static_cast<size_t>(messageLine_) + 1;
        if (next >= n)
            next = 0;
    } else {
        next = nextRandom() % n;
    }
    messageLine_ = static_cast<int>(next);
    view_.showMessageLine(messageLine_);
}

void CStatusCycle::setRotation(unsigned seconds) {
    if (seconds != 0)
        SetTimer(page_, TMR_MSG_ROTATE, rotationMs(seconds), nullptr);
    else
        KillTimer(page_, TMR_MSG_ROTATE);
}
