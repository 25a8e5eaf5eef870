#include "base/activity_log.h"
#include "app/daroder.h"
#include "app/frame.h"
#include "base/random.h"
#include "base/registry_key.h"
#include "app/setting_names.h"
#include "status/cycle_timing.h"
#include "status/status_text.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/message_format.h"
#include "ui/status_bar.h"

namespace {
constexpr int kTemplateMax = 273;
constexpr size_t kStandardStatusMax = 19;

std::string controlText(HWND page, int id, int maxChars) {
    std::string text(static_cast<size_t>(maxChars) + 1, '\0');
    int n = GetDlgItemTextA(page, id, &text[0], maxChars + 1);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// Item i of a combo's list, cut to maxChars; "" when there is no such item.
std::string comboItemText(HWND combo, int i, size_t maxChars) {
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == CB_ERR || length < 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT n = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (text.size() > maxChars)
        text.resize(maxChars);
    return text;
}

CycleTiming configuredTiming() {
    CRegistryKey key(kSettingsKey, regaccess::kQueryValue);
    DWORD ms = 0;
    if (key.isOpen() && key.queryNumber(setting::kCycleMs, ms) == ERROR_SUCCESS)
        return cycleTiming(ms);
    return cycleTiming(std::nullopt);
}
} // namespace

bool DAROder::webStatusActive() const {
    return webStatusEntry_ && IsDlgButtonChecked(pages_[kStatusPage], ID_CHK_PLUGIN00) == BST_CHECKED;
}

void DAROder::startPublishing() {
    HWND page = pages_[kStatusPage];
    KillTimer(page, TMR_PREVIEW); // the cycle refreshes the preview now
    const CycleTiming timing = configuredTiming();
    if (!SetTimer(page, TMR_SET_STATUS, timing.cycleMs, nullptr))
        showError(4, MB_ICONEXCLAMATION, {"TMR_SET_STATUS"});
    if (!SetTimer(mainWindow_, TMR_FLOOD_CTL, timing.floodMs, nullptr))
        showError(4, MB_ICONEXCLAMATION, {"TMR_FLOOD_CTL"});
    if (!hasPlayerReader())
        createPlayerReader(static_cast<int>(SendDlgItemMessageA(page, ID_CMB_PLAYER, CB_GETCURSEL, 0, 0)));

    HWND box = GetDlgItem(page, ID_CMB_STATUS);
    const std::string current = controlText(page, ID_CMB_STATUS, kTemplateMax);
    if (SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current.c_str())) ==
        CB_ERR)
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));

    schimbaStatus();
    publishing_ = true;
    InvalidateRect(GetDlgItem(page, ID_STC_RUNSTATE), nullptr, TRUE);
}

void DAROder::stopPublishing() {
    if (!publishing_)
        return;
    HWND page = pages_[kStatusPage];
    KillTimer(page, TMR_SET_STATUS);
    KillTimer(mainWindow_, TMR_FLOOD_CTL);
    SetTimer(page, TMR_PREVIEW, kCycleMs, nullptr);
    publishing_ = false;
    messengers_.forgetLastText(kYahooName);
    InvalidateRect(GetDlgItem(page, ID_STC_RUNSTATE), nullptr, TRUE);
    if (webStatusActive())
        webStatusEntry_("", 0);
}

void DAROder::goAvailable() {
    stopPublishing();
    messengers_.goAvailable();
    SetTimer(mainWindow_, TMR_PAGE_ENABLE, 5000, nullptr);
    EnableWindow(pages_[kStatusPage], FALSE);
}

void DAROder::applyStandardStatus(int i) {
    stopPublishing();
    const std::string text = comboItemText(GetDlgItem(pages_[kStatusPage], ID_CMB_YSTATUS), i, kStandardStatusMax);
    messengers_.applyStandardStatus(i, text);
}

std::string DAROder::chosenTemplate() const {
    HWND page = pages_[kStatusPage];
    auto ticked = [&](int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; };
    int templateId = ID_CMB_STATUS;
    if (count_ == 0 && ticked(ID_CHK_ZEROTIME))
        templateId = ID_EDT_TIMEUP;
    else if (!hasPlayerReader() && ticked(ID_CHK_NOPLAYER))
        templateId = ID_EDT_NOPLAYER;
    return controlText(page, templateId, kTemplateMax);
}

void DAROder::schimbaStatus() {
    HWND page = pages_[kStatusPage];
    const std::string tmpl = chosenTemplate();
    const std::string whole = expandMacros(tmpl);
    lastStatus_ = whole;
    const StatusParts parts = splitStatus(whole);
    if (parts.prefixType >= 0)
        SendDlgItemMessageA(page, ID_CMB_YICON, CB_SETCURSEL, static_cast<WPARAM>(parts.prefixType), 0);
    const int type = static_cast<int>(SendDlgItemMessageA(page, ID_CMB_YICON, CB_GETCURSEL, 0, 0));
    const std::string text(parts.others);
    const std::string yahooText = yahooWorkingText(parts.yahoo, type);
    showPreview(tmpl, whole, yahooText, text, type);

    if (messengers_.publish({yahooText, text, type})) {
        if (webStatusActive())
            webStatusEntry_(text.c_str(), type);
        addLog(formatMessage(languageTable_->message(11), {whole}).c_str());
        statusBar_->setText(whole.c_str(), 1);
    }
}

void DAROder::nextMessageLine() {
    HWND page = pages_[kStatusPage];
    HWND lines = GetDlgItem(page, ID_CMB_MSGLINES);
    const LRESULT n = SendMessageA(lines, CB_GETCOUNT, 0, 0);
    if (n <= 0)
        return;
    LRESULT next;
    if (IsDlgButtonChecked(page, ID_RAD_MSGRANDOM) != BST_CHECKED) {
        const LRESULT selected = SendMessageA(lines, CB_GETCURSEL, 0, 0);
        next = selected == CB_ERR ? 0 : selected + 1;
        if (next == n)
            next = 0;
    } else {
        next = static_cast<LRESULT>(nextRandom() % static_cast<uint32_t>(n));
    }
    SendMessageA(lines, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
}

void DAROder::floodTick() {
    messengers_.floodTick();
}
