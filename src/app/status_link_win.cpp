// The main object's side of the status engine: the timers, the messengers a
// status goes to, and what the engine is handed through CStatusLink.
#include "app/status_link.h"

#include "app/daroder.h"
#include "app/frame.h"
#include "app/setting_names.h"
#include "base/activity_log.h"
#include "base/registry_key.h"
#include "messengers/msn_payload.h"
#include "messengers/yahoo_interface.h"
#include "messengers/yahoo_target.h"
#include "status/cycle_timing.h"
#include "status/status_cycle.h"
#include "status/status_page.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/message_format.h"
#include "ui/status_bar.h"
#include "ui/tooltip.h"

namespace {
constexpr int kDatePictureCap = 64; // more than the date picture edit holds

// Raised while a call is under way, however it ends.
class InCall {
public:
    explicit InCall(bool &flag) : flag_(flag) { flag_ = true; }
    InCall(const InCall &) = delete;
    InCall &operator=(const InCall &) = delete;
    ~InCall() { flag_ = false; }

private:
    bool &flag_;
};
} // namespace

void DAROder::onTimer(HWND window, UINT_PTR id) {
    switch (id & 0xFF) { // only the low 8 bits of an id count
    case TMR_CLOCK:
        watchConversations();
        statusCycle_->clock().clockTick();
        playerTick();
        break;
    case TMR_SET_STATUS:
        statusCycle_->schimbaStatus();
        break;
    case TMR_PREVIEW:
        statusCycle_->previewStatus();
        break;
    case TMR_FLOOD_CTL:
        floodTick();
        break;
    case TMR_MSG_ROTATE:
        statusCycle_->nextMessageLine();
        break;
    case TMR_SAVE_SETTINGS:
        KillTimer(window, TMR_SAVE_SETTINGS); // once per change
        writeSettings(false);
        break;
    case TMR_PAGE_ENABLE:
        KillTimer(window, TMR_PAGE_ENABLE); // it runs once
        EnableWindow(pages_[kStatusPage], TRUE);
        break;
    case TMR_UPDATE_GIVE_UP:
        onUpdateGiveUp();
        break;
    }
}

std::string DAROder::expandMacros(const std::string &tmpl) {
    return statusCycle_->expandMacros(tmpl);
}

void DAROder::withMacroValues(const std::function<void(CMacroValues &)> &use) {
    statusCycle_->withMacroValues(use);
}

void DAROder::removeCustomStatus(const char *text) {
    statusCycle_->removeCustomStatus(text);
}

bool DAROder::webStatusActive() const {
    return statusCycle_->webStatusActive();
}

void DAROder::goAvailable() {
    statusCycle_->stopPublishing();
    if (yahoo_ && yahoo_->isEnabled()) {
        yahoo_->sendCommand(ym::kCmdGoAvailable);
        yahoo_->forgetLastText();
    }
    if (msn_) {
        msn_->sendCommand(msn::kCmdAvailable);
        msn_->forgetLastText();
    }
    SetTimer(mainWindow_, TMR_PAGE_ENABLE, 5000, nullptr);
    EnableWindow(pages_[kStatusPage], FALSE);
}

void DAROder::applyStandardStatus(int i) {
    statusCycle_->stopPublishing();
    const std::string text = statusPage_->standardStatus(i);
    if (yahoo_)
        yahoo_->setPresence(i);
    if (googleTalk_)
        googleTalk_->setStatus(text.c_str(), 0);
    if (msn_)
        msn_->setPresence(i);
    if (trillian_)
        trillian_->setStatus(text.c_str(), 0);
}

void DAROder::publishStatus(const std::string &whole, const std::string &yahooText, const std::string &text,
                            int type) {
    unsigned char result = yahoo_result::kNothingSent;
    if (yahoo_) {
        result = yahoo_->setStatus(yahooText.c_str(), type);
        if (result > yahoo_result::kNothingSent) {
            clickControl(mainWindow_, ID_CHK_USEYM);
            if (result == yahoo_result::kKeyFailed)
                showError(5, MB_ICONERROR, {"DAROder::schimbaStatus ()"});
            else if (result == yahoo_result::kValueFailed)
                showError(6, MB_ICONERROR, {"DAROder::schimbaStatus ()"});
            else
                showError(8, MB_ICONEXCLAMATION);
        }
    }
    bool anySent = result == yahoo_result::kSent;
    auto publish = [&](auto &target) {
        if (target && target->setStatus(text.c_str(), type) == target_result::kSent)
            anySent = true;
    };
    publish(googleTalk_);
    publish(msn_);
    publish(trillian_);
    {
        const InCall skypeCall(inSkypeCall_);
        publish(skype_);
    }
    if (anySent) {
        if (webStatusActive())
            webStatusEntry_(text.c_str(), type);
        addLog(formatMessage(languageTable_->message(11), {whole}).c_str());
        statusBar_->setText(whole.c_str(), 1);
    }
}

void DAROder::floodTick() {
    if (yahoo_)
        yahoo_->floodTick(false);
    if (googleTalk_)
        googleTalk_->floodTick(false);
    if (skype_)
        skype_->floodTick(false);
    if (trillian_)
        trillian_->floodTick(false);
    if (msn_)
        msn_->floodTick(false);
}

std::string CStatusLink::datePicture() const {
    char picture[kDatePictureCap] = "";
    GetDlgItemTextA(main_.pages_[kOptionsPage], ID_EDT_FORMATDATA, picture, sizeof picture);
    return picture;
}

SecondsStepText CStatusLink::moduloSeconds() const {
    BOOL isNumber = FALSE;
    const UINT step = GetDlgItemInt(main_.pages_[kOptionsPage], ID_EDT_MODULOSECONDS, &isNumber, FALSE);
    return {step, isNumber != FALSE};
}

CycleTiming CStatusLink::cyclePace() const {
    CRegistryKey key(kSettingsKey, regaccess::kQueryValue);
    DWORD ms = 0;
    if (key.isOpen() && key.queryNumber(setting::kCycleMs, ms) == ERROR_SUCCESS)
        return cycleTiming(ms);
    return cycleTiming(std::nullopt);
}

bool CStatusLink::hasPlayerReader() const {
    return main_.hasPlayerReader();
}

void CStatusLink::createChosenPlayerReader() {
    main_.createPlayerReader(
        static_cast<int>(SendDlgItemMessageA(main_.pages_[kStatusPage], ID_CMB_PLAYER, CB_GETCURSEL, 0, 0)));
}

void CStatusLink::readPlayer(const std::function<void(CPlayerReader *)> &use) {
    struct Reading { // counts this use as reading the player, however it ends
        DAROder &main;
        explicit Reading(DAROder &m) : main(m) { ++main.readingPlayer_; }
        ~Reading() {
            if (--main.readingPlayer_ == 0)
                main.retiredReaders_.clear();
        }
    } reading(main_);
    use(main_.playerReader_.get());
}

void CStatusLink::publish(const std::string &whole, const std::string &yahooText, const std::string &text,
                          int type) {
    main_.publishStatus(whole, yahooText, text, type);
}

void CStatusLink::forgetYahooText() {
    if (main_.yahoo_)
        main_.yahoo_->forgetLastText();
}

MessengersOn CStatusLink::messengersOn() const {
    return {main_.yahoo_ && main_.yahoo_->isEnabled(), main_.googleTalk_ != nullptr, main_.msn_ != nullptr,
            main_.skype_ != nullptr, main_.trillian_ != nullptr};
}

const char *CStatusLink::yahooId() {
    return main_.yahoo_ ? main_.yahoo_->readYahooId() : nullptr;
}

void CStatusLink::showError(int n, UINT style, const char *arg) {
    main_.showError(n, style, {arg});
}

void CStatusLink::goAvailable() {
    main_.goAvailable();
}

void CStatusLink::applyStandardStatus(int i) {
    main_.applyStandardStatus(i);
}

void CStatusLink::selectPlayer(int id) {
    main_.selectPlayer(id);
}

void CStatusLink::setAutoDetect(bool on) {
    main_.autoDetect_ = on;
}

void CStatusLink::chooseMessageFile() {
    main_.chooseMessageFile();
}

void CStatusLink::choosePanelColour() {
    COLORREF colour = main_.panelColour_;
    if (main_.chooseColour(colour))
        main_.setPanelColour(colour);
}

void CStatusLink::showHint(HWND control, int n) {
    main_.showHint(control, n);
}

void CStatusLink::restoreTip(HWND control, int n) {
    main_.restoreTip(control, n);
}

void CStatusLink::addTip(HWND control, const char *text) {
    main_.toolTip_->addTool(control, text);
}
