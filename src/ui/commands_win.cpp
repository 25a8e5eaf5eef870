#include "app/daroder.h"
#include "app/frame.h"
#include "app/program_path.h"
#include "messengers/yahoo_target.h"
#include "app/text.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/status_bar.h"

#include <commdlg.h>
#include <shellapi.h>

#include <string>

namespace {
constexpr int kFromStatusPage = 0, kFromMainWindow = 100;

void openHelpIndex(HWND owner, HWND receiver) {
    const std::string index = pathBesideProgram("hlp\\index.html");
    HINSTANCE rc = ShellExecuteA(owner, "open", index.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(rc) <= 32)
        MessageBoxA(receiver, "I think the Help files are not installed!...", "Uhm...", MB_ICONEXCLAMATION);
}
} // namespace

void DAROder::showAbout() {
    std::string text = title;
    text += "\n\nWritten by the Quorvel team.\n";
    text += kProductPage;
    text += "\n"
            "Trillian support through the Ostrevan bridge library.\n\n";
    text += languageTable->message(13);
    MessageBoxA(mainWindow, text.c_str(), "Quorvel", MB_ICONINFORMATION);
}

void DAROder::setPanelColour(COLORREF colour) {
    panelColour = colour;
    if (panelBrush)
        DeleteObject(panelBrush);
    panelBrush = CreateSolidBrush(colour);
    InvalidateRect(mainWindow, nullptr, TRUE);
}

void DAROder::setKeepOnTop(bool onTop) {
    SetWindowPos(mainWindow, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The three status-mode radio buttons show the personal-status group only for ID_RAD_SETPS.
void DAROder::showPersonalStatusGroup(int modeId) {
    HWND page = pages[kStatusPage];
    HWND panel = GetDlgItem(page, ID_STC_STATUSPANEL);
    if (modeId != ID_RAD_SETPS && panel && IsWindowVisible(panel)) {
        RECT r;
        GetWindowRect(panel, &r);
        MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT *>(&r), 2);
        InvalidateRect(mainWindow, &r, TRUE);
    }
    const int show = modeId == ID_RAD_SETPS ? SW_SHOWNORMAL : SW_HIDE;
    ShowWindow(GetDlgItem(page, ID_BTN_OK), show);
    for (int id = ID_EDT_NOPLAYER; id <= ID_STC_RUNSTATE; ++id)
        ShowWindow(GetDlgItem(page, id), show);
}

void DAROder::onStatusPageCommand(int id, int code, HWND control) {
    HWND page = pages[kStatusPage];
    if (id == ID_RAD_AVAILABLE || id == ID_RAD_STANDARD || id == ID_RAD_SETPS)
        showPersonalStatusGroup(id);
    auto checked = [&](int box) { return IsDlgButtonChecked(page, box) == BST_CHECKED; };
    switch (id) {
    case ID_BTN_OK:
        startPublishing();
        EnableWindow(GetDlgItem(page, ID_BTN_OK), FALSE);
        break;
    case ID_RAD_AVAILABLE:
        goAvailable();
        break;
    case ID_RAD_STANDARD: {
        stopPublishing();
        HWND standard = GetDlgItem(page, ID_CMB_YSTATUS);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(ID_CMB_YSTATUS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(standard));
        break;
    }
    case ID_RAD_SETPS:
        startPublishing();
        EnableWindow(GetDlgItem(page, ID_BTN_OK), FALSE);
        break;
    case ID_CMB_YICON:
    case ID_CMB_MSNICON:
        schimbaStatus();
        break;
    case ID_BTN_MSGFILE:
        chooseMessageFile();
        break;
    case ID_CMB_YSTATUS:
        if (code != CBN_SELCHANGE)
            break;
        if (checked(ID_RAD_STANDARD)) {
            LRESULT i = SendMessageA(control, CB_GETCURSEL, 0, 0);
            if (i != CB_ERR)
                applyStandardStatus(static_cast<int>(i));
        } else {
            clickControl(page, ID_RAD_STANDARD);
        }
        break;
    case ID_CMB_STATUS:
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            if (!checked(ID_CHK_LIVEEDIT)) {
                stopPublishing();
                EnableWindow(GetDlgItem(page, ID_BTN_OK), TRUE);
            }
        } else if (code == CBN_SETFOCUS || code == CBN_KILLFOCUS) {
            HWND edit = FindWindowExA(control, nullptr, "EDIT", nullptr);
            if (code == CBN_SETFOCUS)
                showHint(edit, 0);
            else
                restoreTip(edit, 1);
        }
        break;
    case ID_BTN_SETTARGET:
        clockMode = 1;
        recalcCount(page);
        break;
    case ID_BTN_SETDURATION:
        clockMode = 2;
        recalcCount(page);
        break;
    case ID_CHK_NOPLAYER:
        EnableWindow(GetDlgItem(page, ID_EDT_NOPLAYER), checked(ID_CHK_NOPLAYER));
        break;
    case ID_CHK_ZEROTIME:
        EnableWindow(GetDlgItem(page, ID_EDT_TIMEUP), checked(ID_CHK_ZEROTIME));
        break;
    case ID_CHK_LIVEEDIT:
        ShowWindow(GetDlgItem(page, ID_BTN_OK), checked(ID_CHK_LIVEEDIT) ? SW_HIDE : SW_SHOW);
        if (checked(ID_CHK_LIVEEDIT))
            startPublishing();
        break;
    case ID_STC_STATUSPANEL:
        if (code == STN_CLICKED) {
            SendMessageA(mainWindow, WM_SYSCOMMAND, kMoveByCaption, 0);
        } else if (code == STN_DBLCLK) {
            COLORREF colour = panelColour;
            if (chooseColour(colour))
                setPanelColour(colour);
        }
        break;
    case ID_EDT_MSGINTERVAL: {
        UINT seconds = GetDlgItemInt(page, ID_EDT_MSGINTERVAL, nullptr, FALSE);
        if (seconds != 0)
            SetTimer(page, TMR_MSG_ROTATE, seconds * 1000, nullptr);
        else
            KillTimer(page, TMR_MSG_ROTATE);
        break;
    }
    case ID_BTN_FROMZERO:
        if (clockMode == 1) {
            for (int field : {ID_EDT_TGYEAR, ID_EDT_TGMONTH, ID_EDT_TGDAY, ID_EDT_TGHOUR, ID_EDT_TGMIN,
                              ID_BTN_SETTARGET})
                EnableWindow(GetDlgItem(page, field), TRUE);
        }
        clockMode = 0;
        count = 1;
        break;
    case ID_CMB_PLAYER:
        if (code == CBN_SELCHANGE)
            selectPlayer(static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0)));
        break;
    case ID_CHK_AUTODETECT:
        if (code == BN_CLICKED)
            autoDetect = checked(ID_CHK_AUTODETECT);
        break;
    }
}

bool g_alertOn = true;

LRESULT DAROder::onChar(WPARAM character) {
    if (character == 16 && GetKeyState(VK_CONTROL) && GetKeyState(VK_SHIFT)) { // Ctrl+Shift+P
        g_alertOn = !g_alertOn;
        statusBar->setText("Toggled alert", 1);
    }
    return 0;
}

void DAROder::switchYahoo(bool on) {
    if (!yahoo)
        yahoo = std::make_unique<CYahooTarget>(yahooHooks());
    yahoo->setEnabled(on);
    EnableWindow(GetDlgItem(pages[kStatusPage], ID_CMB_YICON), yahoo->isEnabled());
}

void DAROder::chooseMessageFile() {
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    if (!folder.empty())
        folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), &folder[0]));
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow;
    ofn.lpstrFilter = "Fisiere Text (*.txt)\0*.txt\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = "Selectare fisier";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (GetOpenFileNameA(&ofn))
        loadMessageFile(file);
}

bool DAROder::chooseColour(COLORREF &colour) {
    COLORREF custom[16] = {};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = mainWindow;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&cc))
        return false;
    colour = cc.rgbResult;
    return true;
}

LRESULT DAROder::onCommand(int source, int id, int code, HWND control, HWND window) {
    if (source == kFromStatusPage) {
        onStatusPageCommand(id, code, control);
        return 0;
    }
    if (source != kFromMainWindow)
        return 0;
    {
        switch (id) {
        case ID_MNU_FEEDBACK:
            ShellExecuteA(mainWindow, "open", (std::string(kProductPage) + "?feedback").c_str(), nullptr, nullptr,
                          SW_SHOWNORMAL);
            break;
        case ID_MNU_HELPINDEX:
            openHelpIndex(mainWindow, window);
            break;
        case ID_MNU_ABOUT:
            showAbout();
            break;
        case ID_CHK_USEYM:
            switchYahoo(SendMessageA(control ? control : GetDlgItem(mainWindow, id), BM_GETCHECK, 0, 0) ==
                        BST_CHECKED);
            break;
        case ID_CHK_KEEPONTOP:
            setKeepOnTop(SendMessageA(control ? control : GetDlgItem(mainWindow, id), BM_GETCHECK, 0, 0) ==
                         BST_CHECKED);
            break;
        case ID_MNU_MINIMIZE:
            ShowWindow(mainWindow, SW_MINIMIZE);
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
        default:
            if (id >= ID_MNU_SKIN && id <= ID_MNU_SKIN_LAST)
                loadSkin(id - ID_MNU_SKIN);
            break;
        }
    }
    return 0;
}
