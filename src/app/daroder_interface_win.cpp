// The main window's commands and how the interface looks and speaks: the
// colours the controls ask for, the owner-drawn items, the skin, the language
// and the balloon hints.
#include "app/daroder.h"

#include "app/frame.h"
#include "base/file_dialog_win.h"
#include "base/program.h"
#include "base/program_path.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "base/text.h"
#include "extras/update_check_win.h"
#include "players/player_selection.h"
#include "robot/robot_controller.h"
#include "status/status_cycle.h"
#include "status/status_page.h"
#include "ui/common_dialogs_win.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/setting_controls.h"
#include "ui/skin.h"
#include "ui/status_bar.h"
#include "ui/status_box.h"
#include "ui/tooltip.h"

#include <shellapi.h>

#include <iterator>
#include <string>
#include <utility>

namespace {
constexpr WPARAM kCtrlP = 16; // WM_CHAR of Ctrl+P
constexpr WPARAM kCtrlD = 4;  // WM_CHAR of Ctrl+D

constexpr int kAboutMessage = 13;
constexpr uint8_t kModuloSecondsLabel = 53; // the first text of ID_EDT_MODULOSECONDS

// The on/off box of each messenger, by MessengerName.
constexpr int kMessengerBoxes[] = {ID_CHK_USEYM,       ID_CHK_USEGT,       ID_CHK_USEMSN,
                                   ID_CHK_USESKYPE,    ID_CHK_USETRILLIAN, ID_CHK_USETEXTFILE};
static_assert(sizeof kMessengerBoxes / sizeof kMessengerBoxes[0] == kMessengerCount, "one box per messenger");
constexpr Setting kMessengerSettings[] = {Setting::UseYM,       Setting::UseGT,       Setting::UseMSN,
                                          Setting::UseSkype,    Setting::UseTrillian, Setting::UseTextFile};
static_assert(std::size(kMessengerSettings) == kMessengerCount, "one setting per messenger");

bool keyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

void openHelpIndex(HWND owner, HWND receiver) {
    const std::string index = pathBesideProgram("hlp\\index.html");
    HINSTANCE rc = ShellExecuteA(owner, "open", index.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(rc) <= 32)
        MessageBoxA(receiver, "I think the Help files are not installed!...", "Uhm...", MB_ICONEXCLAMATION);
}
} // namespace

void DAROder::showAbout() {
    std::string text = title_;
    text += "\n\nWritten by the Quorvel team.\n";
    text += kProductPage;
    text += "\n"
            "Trillian support through the Ostrevan bridge library.\n\n";
    text += languageTable_->message(kAboutMessage);
    MessageBoxA(mainWindow_, text.c_str(), "Quorvel", MB_ICONINFORMATION);
}

void DAROder::setPanelColour(COLORREF colour) {
    panelColour_ = colour;
    settings_.setNumber(Setting::PsBkColor, colour);
    panelBrush_.reset(CreateSolidBrush(colour));
    InvalidateRect(mainWindow_, nullptr, TRUE);
    scheduleSave();
}

void DAROder::setKeepOnTop(bool onTop) {
    SetWindowPos(mainWindow_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// What a tick of the status page's boxes set off at start: the clock against
// the target date, an alternative status that may be edited, the personal
// status resumed and published with its status type.
void DAROder::startClockToTarget() {
    statusPage_->onCommand(ID_BTN_SETTARGET, BN_CLICKED, nullptr);
}

void DAROder::showAlternativeStatus(int checkId) {
    statusPage_->onCommand(checkId, BN_CLICKED, nullptr);
}

void DAROder::resumePersonalStatus() {
    CheckRadioButton(pages_[kStatusPage], ID_RAD_AVAILABLE, ID_RAD_SETPS, ID_RAD_SETPS);
    statusPage_->onCommand(ID_RAD_SETPS, BN_CLICKED, nullptr);
}

void DAROder::publishWithStatusType() {
    statusPage_->onCommand(ID_CMB_YICON, CBN_SELCHANGE, nullptr);
}

LRESULT DAROder::onChar(WPARAM character) {
    if (character == kCtrlP && keyDown(VK_CONTROL) && keyDown(VK_SHIFT)) {
        if (robot_)
            robot_->toggleAlert();
        statusBar_->setText("Toggled alert", 1);
    } else if (character == kCtrlD && keyDown(VK_CONTROL) && keyDown(VK_SHIFT)) {
        PostMessageA(mainWindow_, WM_COMMAND, ID_CMD_DETECTREPORT, 0); // the box opens outside this key's handling
    }
    return 0;
}

void DAROder::switchMessenger(MessengerName name, bool on) {
    messengers_.switchOn(name, on);
    // Each icon list works only while its messenger is on.
    if (name == kYahooName)
        EnableWindow(GetDlgItem(pages_[kStatusPage], ID_CMB_YICON), messengers_.isOn(kYahooName));
    else if (name == kMsnName)
        EnableWindow(GetDlgItem(pages_[kStatusPage], ID_CMB_MSNICON), messengers_.isOn(kMsnName));
}

void DAROder::untickMessenger(MessengerName name) {
    settings_.setFlag(kMessengerSettings[name], false);
    showSetting(rowOf(kMessengerSettings[name]));
    switchMessenger(name, false);
}

void DAROder::switchMessengerOf(Setting use, bool on) {
    for (size_t n = 0; n < kMessengerCount; ++n)
        if (kMessengerSettings[n] == use)
            switchMessenger(static_cast<MessengerName>(n), on);
}

void DAROder::chooseMessageFile() {
    const std::string folder = currentFolder();
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn = fileDialogFields(mainWindow_, file, "Fisiere Text (*.txt)\0*.txt\0", "Selectare fisier",
                                         folder, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    if (openFileDialog(ofn))
        loadMessageFile(file);
}

bool DAROder::chooseColour(COLORREF &colour) {
    COLORREF custom[16] = {};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = mainWindow_;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!colourDialog(cc))
        return false;
    colour = cc.rgbResult;
    return true;
}

LRESULT DAROder::onCommand(Surface source, int id, int code, HWND control, HWND window) {
    if (source == kStatusPage)
        statusPage_->onCommand(id, code, control);
    else if (source == kMainWindow)
        onMainWindowCommand(id, control, window);
    return 0;
}

void DAROder::onMainWindowCommand(int id, HWND, HWND window) {
    auto ticked = [&] {
        for (const SettingRow &row : kSettings)
            if (settingControl(row.key).surface == kMainWindow && settingControl(row.key).id == id)
                return settings_.flag(row.key);
        return false;
    };
    switch (id) {
    case ID_MNU_FEEDBACK:
        ShellExecuteA(mainWindow_, "open", (std::string(kProductPage) + "?feedback").c_str(), nullptr, nullptr,
                      SW_SHOWNORMAL);
        break;
    case ID_MNU_HELPINDEX:
        openHelpIndex(mainWindow_, window);
        break;
    case ID_CMD_DETECTREPORT:
        showDetectionReport();
        break;
    case ID_MNU_ABOUT:
        showAbout();
        break;
    case ID_MNU_CHECKVERSION:
        updateCheck().markAskedByUser();
        startUpdateCheck();
        break;
    case ID_CHK_USEYM:
    case ID_CHK_USEMSN:
    case ID_CHK_USEGT:
    case ID_CHK_USETRILLIAN:
    case ID_CHK_USESKYPE:
        for (size_t n = 0; n < kMessengerCount; ++n)
            if (kMessengerBoxes[n] == id)
                switchMessenger(static_cast<MessengerName>(n), ticked());
        break;
    case ID_CHK_KEEPONTOP:
        setKeepOnTop(ticked());
        break;
    case ID_MNU_MINIMIZE:
        ShowWindow(mainWindow_, SW_MINIMIZE);
        break;
    case ID_MNU_EXIT:
        exitProgram();
        break;
    case ID_MNU_ROMANA:
    case ID_MNU_ENGLISH:
    case ID_MNU_ESPANOL:
    case ID_MNU_RUSSIAN:
        switchLanguage(id - ID_MNU_ROMANA);
        break;
    case ID_MNU_ROBOT:
    case ID_MNU_RELOADBUZZ:
    case ID_MNU_EXPORTROBOT:
    case ID_MNU_IMPORTROBOT:
    case ID_MNU_EDITBUZZ:
        onRobotCommand(id);
        break;
    default:
        if (id >= ID_MNU_SKIN && id <= ID_MNU_SKIN_LAST)
            loadSkin(id - ID_MNU_SKIN);
        else if (id >= ID_MNU_QUICKPM && id <= ID_MNU_QUICKPM_LAST)
            onRobotCommand(id);
        else if (id >= ID_MNU_EMOTICON && id <= ID_MNU_EMOTICON_LAST)
            insertEmoticon(id - ID_MNU_EMOTICON);
        break;
    }
}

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
    // The seconds step takes the new language's first text, as its field does
    // when the options page is already built.
    if (!layout_.pageBuilt(kOptionsPage))
        settings_.setText(Setting::ModuloSeconds, languageTable_->label(kModuloSecondsLabel));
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

void DAROder::hookStatusBox() {
    StatusBoxHooks hooks;
    hooks.withMacroValues = [this](const std::function<void(CMacroValues &)> &use) { withMacroValues(use); };
    hooks.robotPageShown = [this] { return IsWindowVisible(page(kRobotPage)) != FALSE; };
    hooks.statusBox = [this] { return statusBox(); };
    hooks.removeCustomStatus = [this](const char *text) { removeCustomStatus(text); };
    hooks.restoreTip = [this](HWND control, int n) { restoreTip(control, n); };
    setStatusBoxHooks(std::move(hooks));
}
