// The main object's side of the status engine: the timers, the messengers a
// status goes to, and what the engine is handed through CStatusLink.
#include "app/status_link.h"

#include "app/daroder.h"
#include "app/frame.h"
#include "base/setting_names.h"
#include "base/activity_log.h"
#include "base/registry_key.h"
#include "players/player_selection.h"
#include "status/cycle_timing.h"
#include "status/status_cycle.h"
#include "status/status_page.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/message_format.h"
#include "ui/status_bar.h"
#include "ui/tooltip.h"

void DAROder::onTimer(HWND window, UINT_PTR id) {
    switch (id & 0xFF) { // only the low 8 bits of an id count
    case TMR_CLOCK: {
        const CTopWindows::Tick tick(topWindows_); // one list of the desktop's windows for the whole tick
        watchConversations();
        statusCycle_->clock().clockTick();
        // Before the players' round, so a player found in it is not read
        // again within the same tick.
        if (statusCycle_->previewDue())
            refreshPreview();
        playerTick();
        break;
    }
    case TMR_SET_STATUS:
        takeSilentChanges();
        statusCycle_->schimbaStatus();
        break;
    case TMR_FLOOD_CTL:
        messengers_.floodTick();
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

void DAROder::refreshPreview() {
    takeSilentTexts();
    statusCycle_->previewStatus();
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

std::string CStatusLink::datePicture() const {
    return main_.settings_.text(Setting::FormatData);
}

SecondsStepText CStatusLink::moduloSeconds() const {
    bool isNumber = false;
    const UINT step = settingNumber(main_.settings_.text(Setting::ModuloSeconds), &isNumber);
    return {step, isNumber};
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
    main_.createPlayerReader(static_cast<int>(main_.settings_.number(Setting::FavPlayer)));
}

void CStatusLink::readPlayer(const std::function<void(CPlayerReader *)> &use) {
    const CPlayerSelection::Reading reading(*main_.players_); // however this use ends
    use(main_.players_->reader());
}

void CStatusLink::publish(const std::string &whole, const std::string &yahooText, const std::string &text,
                          const std::u16string &wideText, int type) {
    if (main_.messengers_.publish({yahooText, text, type, wideText})) {
        main_.statusCycle_->tellWebStatus(text, type);
        addLog(formatMessage(main_.languageTable_->message(11), {whole}).c_str());
        main_.statusBar_->setText(whole.c_str(), 1);
    }
}

void CStatusLink::forgetYahooText() {
    main_.messengers_.forgetLastText(kYahooName);
}

void CStatusLink::publishingStopped() {
    main_.messengers_.publishingStopped();
}

void CStatusLink::resetTallies() {
    main_.messengers_.resetTallies();
}

void CStatusLink::tally(uint64_t ms, const std::string &yahooText, const std::string &text,
                        const std::u16string &wideText, int type) {
    main_.messengers_.tally(ms, {yahooText, text, type, wideText});
}

std::string CStatusLink::ratesLine(uint64_t ms) const {
    return ::ratesLine(main_.messengers_.rates(ms));
}

const char *CStatusLink::yahooId() {
    return main_.messengers_.yahoo() ? main_.messengers_.yahoo()->readYahooId() : nullptr;
}

void CStatusLink::showError(int n, UINT style, const char *arg) {
    main_.showError(n, style, {arg});
}

void CStatusLink::goAvailable() {
    main_.statusCycle_->stopPublishing();
    main_.messengers_.goAvailable();
    SetTimer(main_.mainWindow_, TMR_PAGE_ENABLE, 5000, nullptr);
    EnableWindow(main_.pages_[kStatusPage], FALSE);
}

void CStatusLink::applyStandardStatus(int i) {
    main_.statusCycle_->stopPublishing();
    const std::string text = main_.statusPage_->standardStatus(i);
    main_.messengers_.applyStandardStatus(i, text);
}

void CStatusLink::selectPlayer(int id) {
    main_.selectPlayer(id);
}

void CStatusLink::setAutoDetect(bool on) {
    main_.players_->setAutoDetect(on);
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
