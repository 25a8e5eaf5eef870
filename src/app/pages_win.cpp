#include "ui/pages.h"

#include "app/daroder.h"
#include "app/frame.h"
#include "app/registry_key.h"
#include "ui/control_ids.h"
#include "ui/skin.h"

#include <string>

namespace {
// Writes the autostart entry while ID_CHK_STARTUP is ticked, deletes it when not.
void updateAutostart(HWND optionsPage) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    const std::string entry = "\"" + std::string(path, n) + "\" -min";

    CRegistryKey run(kRunKey, regaccess::kWrite);
    if (!run.isOpen() && run.openError() == ERROR_FILE_NOT_FOUND)
        run.create(kRunKey, regaccess::kWrite);
    if (!run.isOpen()) {
        MessageBoxA(optionsPage, "ID_CHK_STARTUP - nu am putut accesa registrii", "Eroare", MB_OK);
        return;
    }
    if (IsDlgButtonChecked(optionsPage, ID_CHK_STARTUP) == BST_CHECKED)
        run.setText("Quorvel", entry.c_str());
    else
        run.deleteValue("Quorvel");
}

void checkModuloSeconds(HWND optionsPage, HWND field) {
    BOOL isNumber = FALSE;
    UINT seconds = GetDlgItemInt(optionsPage, ID_EDT_MODULOSECONDS, &isNumber, FALSE);
    if (!isNumber)
        seconds = 0;
    if (seconds == 0) {
        MessageBoxA(optionsPage, "Not a number!", "Err", MB_ICONEXCLAMATION);
        SetFocus(field);
    } else if (seconds < 7) {
        if (MessageBoxA(optionsPage, "Very low value. Are you sure?", "Seconds", MB_YESNO | MB_ICONQUESTION) ==
            IDNO)
            SetFocus(field);
    }
}

void onOptionsCommand(HWND page, int id, int code, HWND control) {
    switch (id) {
    case ID_CHK_STARTUP:
        updateAutostart(page);
        break;
    case ID_EDT_FORMATDATA:
        if (code == EN_SETFOCUS)
            g_main->showHint(control, 1);
        else if (code == EN_KILLFOCUS)
            g_main->restoreTip(control, 35);
        break;
    case ID_EDT_MODULOSECONDS:
        if (code == EN_KILLFOCUS && !g_main->exiting)
            checkModuloSeconds(page, control);
        break;
    }
}
} // namespace

void dragMainWindow(HWND page) {
    SendMessageA(GetParent(page), WM_SYSCOMMAND, kMoveByCaption, 0);
}

LRESULT CALLBACK statusPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        switch (msg) {
        case WM_DESTROY:
            KillTimer(page, TMR_SET_STATUS);
            return 0;
        case WM_ERASEBKGND:
            return 0; // the main window's background shows through
        case WM_DRAWITEM:
            if (g_main)
                return g_main->onDrawItem(1, static_cast<int>(wParam),
                                          reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
            if (g_main)
                return skinColour(kStatusPage, msg, wParam, lParam);
            break;
        case WM_COMMAND:
            if (g_main)
                return g_main->onCommand(0, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam),
                                         page);
            return 0;
        case WM_TIMER:
            if (g_main)
                g_main->onTimer(page, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            dragMainWindow(page);
            break;
        }
    } catch (...) {
        return 0; // nothing may unwind through user32
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}

LRESULT CALLBACK optionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        switch (msg) {
        case WM_COMMAND:
            if (g_main)
                onOptionsCommand(page, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_ERASEBKGND:
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (g_main)
                return skinColour(kOptionsPage, msg, wParam, lParam);
            break;
        case WM_LBUTTONDOWN:
            dragMainWindow(page);
            break;
        }
    } catch (...) {
        return 0;
    }
    return DefDlgProcA(page, msg, wParam, lParam);
}
