#include "app/daroder.h"
#include "app/frame.h"
#include "base/program_path.h"
#include "base/text.h"
#include "extras/update_check_win.h"
#include "robot/robot_controller.h"
#include "status/status_page.h"
#include "ui/common_dialogs_win.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/status_bar.h"

#include <shellapi.h>

#include <string>

namespace {
constexpr WPARAM kCtrlP = 16; // WM_CHAR of Ctrl+P
constexpr WPARAM kCtrlD = 4;  // WM_CHAR of Ctrl+D

constexpr int kAboutMessage = 13;

// The on/off box of each messenger, by MessengerName.
constexpr int kMessengerBoxes[] = {ID_CHK_USEYM, ID_CHK_USEGT, ID_CHK_USEMSN, ID_CHK_USESKYPE, ID_CHK_USETRILLIAN};
static_assert(sizeof kMessengerBoxes / sizeof kMessengerBoxes[0] == kMessengerCount, "one box per messenger");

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
    panelBrush_.reset(CreateSolidBrush(colour));
    InvalidateRect(mainWindow_, nullptr, TRUE);
    scheduleSave();
}

void DAROder::setKeepOnTop(bool onTop) {
    SetWindowPos(mainWindow_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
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
    const int box = kMessengerBoxes[name];
    SendDlgItemMessageA(mainWindow_, box, BM_SETCHECK, BST_UNCHECKED, 0);
    switchMessenger(name, false);
    settingChanged(kMainWindow, box, BN_CLICKED);
}

void DAROder::chooseMessageFile() {
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    if (!folder.empty())
        folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), &folder[0]));
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow_;
    ofn.lpstrFilter = "Fisiere Text (*.txt)\0*.txt\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = "Selectare fisier";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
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

void DAROder::onMainWindowCommand(int id, HWND control, HWND window) {
    auto ticked = [&] {
        return SendMessageA(control ? control : GetDlgItem(mainWindow_, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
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
