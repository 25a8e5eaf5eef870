// Loading and saving the settings: both walk the one table of app/settings.h.
#include "app/daroder.h"

#include "base/activity_log.h"
#include "app/frame.h"
#include "app/message_file.h"
#include "base/random.h"
#include "base/read_file.h"
#include "base/registry_key.h"
#include "app/setting_names.h"
#include "base/text.h"
#include "ui/control_ids.h"

#include <string>

namespace {
constexpr size_t kMaxMessageFile = 4 << 20; // far beyond any list of status lines
constexpr size_t kMaxMessageLines = 10000;
constexpr UINT kSaveDelay = 2000; // ms after the last change

// Characters a text control accepts, at most kMaxSettingText.
size_t textCapacity(HWND control) {
    HWND edit = FindWindowExA(control, nullptr, "EDIT", nullptr); // a combo box's edit
    const LRESULT limit = SendMessageA(edit ? edit : control, EM_GETLIMITTEXT, 0, 0);
    return limit > 0 && static_cast<size_t>(limit) < kMaxSettingText ? static_cast<size_t>(limit) : kMaxSettingText;
}

std::string controlText(HWND control) {
    std::string text(textCapacity(control) + 1, '\0');
    const int n = GetWindowTextA(control, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

SettingValue readSetting(CRegistryKey &key, const SettingRow &row, HWND control) {
    SettingValue value;
    value.number = row.fallback;
    LONG rc = ERROR_FILE_NOT_FOUND;
    switch (row.kind) {
    case SettingKind::Command:
        return value;
    case SettingKind::Text:
    case SettingKind::Path: {
        std::string text((row.kind == SettingKind::Text && control ? textCapacity(control) : kMaxSettingText) + 1,
                         '\0');
        rc = key.queryText(row.name, &text[0], static_cast<DWORD>(text.size()));
        if (rc == ERROR_SUCCESS)
            value.text = text.c_str();
        break;
    }
    default: {
        DWORD number = row.fallback;
        rc = key.queryNumber(row.name, number);
        if (rc == ERROR_SUCCESS)
            value.number = number;
        break;
    }
    }
    value.state = rc == ERROR_SUCCESS          ? LoadState::Loaded
                  : rc == ERROR_FILE_NOT_FOUND ? LoadState::Missing
                                               : LoadState::Unreadable;
    return value;
}

const SettingValue &valueOf(const SettingValues &values, const char *name) {
    return values[settingIndex(name)];
}

// An index stored for a list of n items; anything else reads as the first.
WPARAM listIndex(const SettingValue &value, unsigned n) {
    return value.number < n ? value.number : 0;
}
} // namespace

HWND DAROder::windowOf(int surface) const {
    return surface == kMainWindow ? mainWindow_ : page(surface);
}

void DAROder::clickControl(HWND parent, int id) {
    SendDlgItemMessageA(parent, id, BM_CLICK, 0, 0);
}

void DAROder::getSettings() {
    addTrayIcon();

    {
        CRegistryKey run(kRunKey, regaccess::kQueryValue);
        // A profile that has never had an autostart entry may lack the Run key itself.
        if (!run.isOpen() && run.openError() != ERROR_FILE_NOT_FOUND)
            MessageBoxA(mainWindow_, "Can't acces registry::getSettings ()", "Error", MB_OK);
        else if (run.isOpen() && run.queryValue(setting::kAutostartEntry, nullptr, nullptr) == ERROR_SUCCESS)
            clickControl(page(kOptionsPage), ID_CHK_STARTUP);
    }

    // Read only: a key that refuses writes still loads, and is reported when saving.
    CRegistryKey key(kSettingsKey, regaccess::kRead);
    if (!key.isOpen() && key.openError() == ERROR_FILE_NOT_FOUND) {
        firstRun(key);
    } else {
        // An unreadable key is not a first run: what is stored stays as it is.
        if (!key.isOpen())
            MessageBoxA(mainWindow_, "Can't acces registry::getSettings ()", "Error", MB_OK);
        SettingValues values;
        for (size_t i = 0; i < kSettingRows; ++i) {
            const SettingRow &row = kSettings[i];
            values[i] = readSetting(key, row, row.id ? GetDlgItem(windowOf(row.surface), row.id) : nullptr);
            if (!key.isOpen() && row.name)
                values[i].state = LoadState::Unreadable;
            settings_.state[i] = values[i].state;
            if (key.isOpen() && values[i].state == LoadState::Unreadable) {
                const std::string line = std::string("Setting ") + row.name + " cannot be read; it is kept as stored";
                addLog(line.c_str());
            }
        }
        for (const SettingRow &row : kSettings)
            applySetting(row, values);
        statusCycle_->loadCustomStatuses(GetDlgItem(page(kStatusPage), ID_CMB_STATUS));
        selectPlayer(0);
    }

    for (size_t i = 0; i < kSettingRows; ++i)
        if (kSettings[i].saveOrder)
            settings_.atLoad[i] = currentSetting(kSettings[i]);
    settings_.loaded = true;
}

void DAROder::applySetting(const SettingRow &row, const SettingValues &values) {
    const SettingValue &value = values[static_cast<size_t>(&row - kSettings.data())];
    HWND parent = windowOf(row.surface);
    switch (row.apply) {
    case SettingApply::Read:
        break;
    case SettingApply::Version:
        if (value.state != LoadState::Unreadable && value.number < kBuild) {
            showError(12, MB_ICONINFORMATION);
            CRegistryKey key(kSettingsKey, regaccess::kSetValue);
            if (key.setNumber(row.name, kBuild) != ERROR_SUCCESS)
                addLog("Setting Version cannot be written");
        }
        break;
    case SettingApply::Click:
        if (value.number)
            clickControl(parent, row.id);
        break;
    case SettingApply::Text:
        if (value.state == LoadState::Loaded)
            SetDlgItemTextA(parent, row.id, value.text.c_str());
        break;
    case SettingApply::Command:
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(row.id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(parent, row.id)));
        break;
    case SettingApply::Robot:
        if (value.number) {
            watchConversations();
            clickControl(page(kRobotPage), ID_CHK_DADER);
            clickControl(parent, row.id);
        }
        break;
    case SettingApply::PanelColour:
        setPanelColour(value.number);
        break;
    case SettingApply::Player:
        if (value.number) {
            clickControl(parent, row.id);
        } else {
            const WPARAM favourite = listIndex(valueOf(values, setting::kFavPlayer), kPlayerCount);
            SendDlgItemMessageA(parent, ID_CMB_PLAYER, CB_SETCURSEL, favourite, 0);
            createPlayerReader(static_cast<int>(favourite));
        }
        break;
    case SettingApply::UpdateCheck:
        if (value.number) {
            clickControl(parent, row.id);
            if (nextRandom() % 12 == 0)
                startUpdateCheck();
        }
        break;
    case SettingApply::Skin:
        loadSkin(0);
        if (value.number)
            loadSkin(static_cast<int>(value.number));
        break;
    case SettingApply::MessageFile:
        if (value.state == LoadState::Loaded)
            loadMessageFile(value.text.c_str());
        break;
    case SettingApply::LastStatus:
        if (!value.number)
            break;
        if (valueOf(values, setting::kSetPS).number) {
            HWND status = page(kStatusPage);
            clickControl(status, ID_RAD_SETPS);
            HWND icons = GetDlgItem(status, ID_CMB_YICON);
            SendMessageA(icons, CB_SETCURSEL, listIndex(valueOf(values, setting::kYStatusIcon), kStatusTypeCount), 0);
            SendMessageA(status, WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE), reinterpret_cast<LPARAM>(icons));
        }
        clickControl(parent, row.id);
        break;
    }
}

void DAROder::firstRun(CRegistryKey &key) {
    if (key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow_, "Cant' write reg. ::saveSettings ()", "Err", MB_OK);
        return;
    }
    key.setNumber(setting::kVersion, kBuild);
    clickControl(page(kOptionsPage), ID_CHK_STARTUP);
    if (MessageBoxA(mainWindow_,
                    "This is the first run!\n\nAn attempt will now be made to check if a newer version exists. "
                    "(this requires internet access).\nYou can skip this, but is highly recommended to do this "
                    "check.",
                    "Quorvel", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        startUpdateCheck();
    selectPlayer(0);
    loadSkin(0);
    setPanelColour(kSettings[settingIndex(setting::kPsBkColor)].fallback);
}

// The value a row would be saved as: the text, or the number in decimal.
std::string DAROder::currentSetting(const SettingRow &row) const {
    HWND parent = windowOf(row.surface);
    switch (row.kind) {
    case SettingKind::Check:
        return IsDlgButtonChecked(parent, row.id) == BST_CHECKED ? "1" : "0";
    case SettingKind::Selection:
        return std::to_string(static_cast<DWORD>(SendDlgItemMessageA(parent, row.id, CB_GETCURSEL, 0, 0)));
    case SettingKind::Text:
        return controlText(GetDlgItem(parent, row.id));
    case SettingKind::Colour:
        return std::to_string(panelColour_);
    case SettingKind::Skin:
        return std::to_string(layout_.skinId);
    default:
        return {};
    }
}

void DAROder::saveSettings() {
    KillTimer(mainWindow_, TMR_SAVE_SETTINGS);
    writeSettings(true);
}

void DAROder::writeSettings(bool atExit) {
    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (!key.isOpen() && key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        if (atExit)
            MessageBoxA(mainWindow_, "Nu pot scrie in registri! saveSettings ()", "Eroare", MB_OK);
        else if (!settings_.keyWriteFailed)
            addLog("Settings cannot be saved now: the registry key cannot be opened");
        settings_.keyWriteFailed = true;
        return;
    }
    settings_.keyWriteFailed = false;
    for (size_t n = 0; n < kSavedSettings; ++n) {
        const size_t i = kSaveOrder[n];
        const SettingRow &row = kSettings[i];
        const std::string now = currentSetting(row);
        if (settings_.state[i] == LoadState::Unreadable && now == settings_.atLoad[i])
            continue; // never written over a value that could not be read
        const LONG rc = row.kind == SettingKind::Text
                            ? key.setText(row.name, now.c_str())
                            : key.setNumber(row.name, static_cast<DWORD>(std::stoul(now)));
        if (rc == ERROR_SUCCESS) {
            settings_.state[i] = LoadState::Loaded;
        } else if (!settings_.writeFailed[i]) {
            settings_.writeFailed[i] = true;
            const std::string line = std::string("Setting ") + row.name + " cannot be written (error " +
                                     std::to_string(rc) + ")";
            addLog(line.c_str());
        }
    }
}

void DAROder::settingChanged(int surface, int id, int code) {
    if (!settings_.loaded || exiting_)
        return;
    if (code != BN_CLICKED && code != CBN_SELCHANGE && code != EN_CHANGE && code != CBN_EDITCHANGE)
        return;
    for (const SettingRow &row : kSettings) {
        if (row.saveOrder && row.id == id && row.surface == surface) {
            scheduleSave();
            return;
        }
    }
}

void DAROder::scheduleSave() {
    if (settings_.loaded && !exiting_)
        SetTimer(mainWindow_, TMR_SAVE_SETTINGS, kSaveDelay, nullptr);
}

void DAROder::loadMessageFile(const char *path) {
    std::string data;
    const ReadResult read = readFileCapped(path, kMaxMessageFile, data);
    const bool readable = read == ReadResult::Read || read == ReadResult::TooLarge;
    std::vector<std::string> lines;
    if (readable)
        lines = splitMessageLines(data);
    const size_t all = lines.size();
    if (all > kMaxMessageLines)
        lines.resize(kMaxMessageLines);
    const size_t listed = lines.size();
    statusCycle_->setMessageLines(std::move(lines));
    if (readable && (read == ReadResult::TooLarge || listed < all)) {
        char line[100];
        formatCapped(line, sizeof line, "Message file: only the first %u lines are listed",
                     static_cast<unsigned>(listed));
        addLog(line);
    }

    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (!key.isOpen() && key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow_, "Error 83::saveSettings ()", "Err", MB_OK);
        return;
    }
    key.setText(setting::kLastMsgFile, path);
}
