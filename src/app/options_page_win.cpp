// The options page's own commands: the autostart entry, the date picture's
// balloon and the check of the seconds step.
#include "ui/pages.h"

#include "app/daroder.h"
#include "base/program.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "ui/control_ids.h"

#include <string>

namespace {
constexpr int kDatePictureBalloon = 1;
constexpr int kDatePictureTip = 35;
constexpr UINT kLowSeconds = 7; // below this the step is questioned

void checkModuloSeconds(HWND optionsPage, HWND field) {
    const UINT seconds = settingNumber(g_main->settings().text(Setting::ModuloSeconds));
    if (seconds == 0) {
        MessageBoxA(optionsPage, "Not a number!", "Err", MB_ICONEXCLAMATION);
        SetFocus(field);
    } else if (seconds < kLowSeconds) {
        if (MessageBoxA(optionsPage, "Very low value. Are you sure?", "Seconds", MB_YESNO | MB_ICONQUESTION) ==
            IDNO)
            SetFocus(field);
    }
}
} // namespace

void writeAutostartEntry(HWND optionsPage, bool on) {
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
    if (on)
        run.setText(setting::kAutostartEntry, entry.c_str());
    else
        run.deleteValue(setting::kAutostartEntry);
}

void onOptionsPageCommand(HWND page, int id, int code, HWND control) {
    switch (id) {
    case ID_CHK_STARTUP:
        g_main->autostartChosen(IsDlgButtonChecked(page, ID_CHK_STARTUP) == BST_CHECKED);
        break;
    case ID_CHK_USETEXTFILE:
        g_main->switchMessengerOf(Setting::UseTextFile, g_main->settings().flag(Setting::UseTextFile));
        break;
    case ID_EDT_FORMATDATA:
        if (code == EN_SETFOCUS)
            g_main->showHint(control, kDatePictureBalloon);
        else if (code == EN_KILLFOCUS)
            g_main->restoreTip(control, kDatePictureTip);
        break;
    case ID_EDT_MODULOSECONDS:
        if (code == EN_KILLFOCUS && !g_main->isExiting())
            checkModuloSeconds(page, control);
        break;
    }
}
