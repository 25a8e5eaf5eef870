// How the interface looks and speaks: the colours the controls ask for, the
// owner-drawn items, the skin, the language and the balloon hints.
#include "app/daroder.h"

#include "base/program.h"
#include "base/program_path.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/skin.h"
#include "ui/tooltip.h"

HBRUSH DAROder::onCtlColorStatic(HDC dc, HWND control, Surface page) {
    if (page == kStatusPage && layout_.panelEnabled && panelBrush_ &&
        settings_.flag(Setting::SetPS) && onStatusPanel(GetDlgCtrlID(control))) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ~brushColour(panelBrush_.get(), panelColour_) & 0x00FFFFFF);
        return panelBrush_.get();
    }
    if (page != kMainWindow && (page < kStatusPage || page >= kPageCount))
        return nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, layout_.staticTextColour);
    RECT r;
    GetClientRect(control, &r);
    alignWithMainWindow(dc, control, r, mainWindow_);
    return layout_.backgroundBrush.get();
}

HBRUSH DAROder::onCtlColorEdit(HDC dc, HWND /*control*/) {
    SetTextColor(dc, layout_.editTextColour);
    SetBkColor(dc, brushColour(layout_.editBrush.get(), GetSysColor(COLOR_WINDOW)));
    return layout_.editBrush.get();
}

HBRUSH DAROder::onCtlColorListBox(HDC dc, HWND /*control*/) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, layout_.listTextColour);
    // For list boxes that fill their empty part with the background colour
    // rather than the brush.
    SetBkColor(dc, brushColour(layout_.listBrush.get(), GetSysColor(COLOR_WINDOW)));
    return layout_.listBrush.get();
}

LRESULT DAROder::onDrawItem(Surface source, int id, const DRAWITEMSTRUCT *item) {
    if (source == kMainWindow) {
        if (id == 0)
            drawEmoticonItem(item, emoticonPicture(static_cast<int>(item->itemID) - ID_MNU_EMOTICON));
        else if (id == ID_STC_HELPLINK)
            drawHelpLink(item->hDC);
        else if (id == ID_TAB_PAGES)
            drawTab(item, layout_);
    } else if (source == kStatusPage) {
        if (id == ID_STC_STATUSPANEL)
            drawStatusPanel(item, layout_, panelBrush_.get());
        else if (id == ID_STC_RUNSTATE)
            drawRunState(item, layout_, panelBrush_.get(), statusCycle_->publishing());
    }
    return 1;
}

void DAROder::loadSkin(int n) {
    n = applySkin(layout_, mainWindow_, n);
    settings_.setNumber(Setting::SkinId, static_cast<uint32_t>(n));
    scheduleSave();
}

void DAROder::switchLanguage(int k) {
    static const char *const kNames[] = {"Romana", "English", "Espanol", "Russian"};
    if (k < 0 || k >= static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return;
    if (!languageTable_->loadLanguage(pathBesideProgram("lang"), kNames[k])) {
        MessageBoxA(mainWindow_, "Language file corrupt! Cannot switch.", "Err", MB_ICONEXCLAMATION);
        return;
    }
    layout_.relabelInterface(mainWindow_, languageTable_.get(), toolTip_.get(), pages_);
    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (key.isOpen())
        key.setText(setting::kLanguage, kNames[k]);
}


void DAROder::showHint(HWND control, int n) {
    const auto i = static_cast<uint8_t>(n);
    toolTip_->showBalloon(control, languageTable_->balloonTitle(i), languageTable_->balloonText(i));
}

void DAROder::restoreTip(HWND control, int n) {
    toolTip_->hideBalloon(control, languageTable_->tip(static_cast<uint8_t>(n)));
}
