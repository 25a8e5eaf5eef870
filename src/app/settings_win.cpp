// Loading and saving the settings model, and its binding to the controls:
// all walk the one table of app/settings.h.
#include "app/daroder.h"

#include "base/activity_log.h"
#include "app/frame.h"
#include "base/random.h"
#include "base/read_file.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "base/text.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "players/player_selection.h"
#include "status/status_page.h"
#include "ui/setting_controls.h"
#include "ui/skin.h"
#include "ui/status_box.h"

#include <algorithm>
#include <string>

namespace {
constexpr UINT kSaveDelay = 2000; // ms after the last change

// Characters a setting's text control accepts, at most kMaxSettingText.
size_t textCapacity(const SettingRow &row) {
    if (row.kind != SettingKind::Text)
        return kMaxSettingText;
    const SettingControl c = settingControl(row.key);
    const unsigned limit = controlTextLimit(c.surface, c.id);
    return limit > 0 && limit < kMaxSettingText ? limit : kMaxSettingText;
}

std::string controlText(HWND control, size_t capacity) {
    std::string text(capacity + 1, '\0');
    const int n = GetWindowTextA(control, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// A combo box's text as its list's selection makes it: while the selection
// changes, the box's own text still shows the old one.
std::string selectedItemText(HWND combo, size_t capacity) {
    const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    const LRESULT n = i < 0 ? CB_ERR : SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n < 0)
        return controlText(combo, capacity);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(n) < capacity ? static_cast<size_t>(n) : capacity);
    return text;
}

struct ReadValue {
    LoadState state = LoadState::Missing;
    uint32_t number = 0;
    std::string text;
};

ReadValue readSetting(CRegistryKey &key, const SettingRow &row) {
    ReadValue value;
    value.number = row.fallback;
    LONG rc = ERROR_FILE_NOT_FOUND;
    if (isTextKind(row.kind)) {
        std::string text(textCapacity(row) + 1, '\0');
        rc = key.queryText(row.name, &text[0], static_cast<DWORD>(text.size()));
        if (rc == ERROR_SUCCESS)
            value.text = text.c_str();
    } else {
        DWORD number = row.fallback;
        rc = key.queryNumber(row.name, number);
        if (rc == ERROR_SUCCESS)
            value.number = number;
    }
    value.state = rc == ERROR_SUCCESS          ? LoadState::Loaded
                  : rc == ERROR_FILE_NOT_FOUND ? LoadState::Missing
                                               : LoadState::Unreadable;
    return value;
}

// What a first run leaves in a number: the interface makes every box clear
// and the first run ticks only the autostart box, so a box of a page not yet
// made is clear too. The media session's box, which came later, starts on,
// as its missing value does.
uint32_t firstRunNumber(const SettingRow &row) {
    return row.kind == SettingKind::Check && row.key != Setting::MediaSessionAutoDet ? 0 : row.fallback;
}

// An index stored for a list of n items; anything else reads as the first.
uint32_t listIndex(uint32_t stored, unsigned n) {
    return stored < n ? stored : 0;
}

} // namespace

HWND DAROder::windowOf(int surface) const {
    return surface == kMainWindow ? mainWindow_ : page(surface);
}

HWND DAROder::boundControl(const SettingRow &row) const {
    const SettingControl c = settingControl(row.key);
    return c.id ? GetDlgItem(windowOf(c.surface), c.id) : nullptr;
}

// What a text shows before anything is loaded into it: its row's text, or
// what its control was made with.
std::string DAROder::defaultText(const SettingRow &row) const {
    if (row.kind != SettingKind::Text)
        return {};
    if (HWND control = boundControl(row))
        return controlText(control, textCapacity(row));
    const SettingControl c = settingControl(row.key);
    return initialControlText(c.surface, c.id, *languageTable_);
}

void DAROder::defineSettings() {
    for (const SettingRow &row : kSettings) {
        settings_.define(row.key, row.kind, row.fallback);
        settings_.load(row.key, LoadState::NotRead, row.fallback, defaultText(row));
    }
    settings_.onChange([this](Setting) { scheduleSave(); });
}

void DAROder::loadSettings() {
    addTrayIcon();
    defineSettings();

    {
        CRegistryKey run(kRunKey, regaccess::kQueryValue);
        // A profile that has never had an autostart entry may lack the Run key itself.
        if (!run.isOpen() && run.openError() != ERROR_FILE_NOT_FOUND)
            MessageBoxA(mainWindow_, "Can't acces registry::getSettings ()", "Error", MB_OK);
        else if (run.isOpen() && run.queryValue(setting::kAutostartEntry, nullptr, nullptr) == ERROR_SUCCESS)
            setAutostart(true);
    }
    if (shutDown_)
        return;

    // Read only: a key that refuses writes still loads, and is reported when saving.
    CRegistryKey key(kSettingsKey, regaccess::kRead);
    firstRun_ = !key.isOpen() && key.openError() == ERROR_FILE_NOT_FOUND;
    if (firstRun_) {
        applySkin(layout_, mainWindow_, 0); // the look alone: the first run's loading sets the rest
        return;
    }
    // An unreadable key is not a first run: what is stored stays as it is.
    if (!key.isOpen())
        MessageBoxA(mainWindow_, "Can't acces registry::getSettings ()", "Error", MB_OK);
    for (const SettingRow &row : kSettings) {
        ReadValue value = readSetting(key, row);
        if (!key.isOpen())
            value.state = LoadState::Unreadable;
        if (key.isOpen() && value.state == LoadState::Unreadable) {
            const std::string line = std::string("Setting ") + row.name + " cannot be read; it is kept as stored";
            addLog(line.c_str());
        }
        settings_.load(row.key, value.state, value.number,
                       value.state == LoadState::Loaded ? std::move(value.text) : defaultText(row));
    }
    if (!shutDown_)
        applySetting(rowOf(Setting::SkinId));
}

void DAROder::getSettings() {
    if (shutDown_)
        return;
    if (firstRun_) {
        CRegistryKey key(kSettingsKey, regaccess::kRead);
        firstRun(key);
    } else {
        // A box shown on the way may see the program end: what follows is then left undone.
        for (const SettingRow &row : kSettings) {
            if (shutDown_)
                return;
            if (row.apply != SettingApply::Skin) // loaded with the model
                applySetting(row);
        }
        if (shutDown_)
            return;
        statusCycle_->loadCustomStatuses(statusBox());
        selectPlayer(0);
    }
    if (shutDown_)
        return;
    // What the program made of the values (a favourite beyond the list, the
    // player auto-detection found) is what the controls show.
    takeSettings(-1, 0, 0);
    settings_.finishLoading();
}

void DAROder::applySetting(const SettingRow &row) {
    const Setting s = row.key;
    switch (row.apply) {
    case SettingApply::Read:
        break;
    case SettingApply::Version:
        if (settings_.state(s) != LoadState::Unreadable && settings_.number(s) < kBuild) {
            showError(12, MB_ICONINFORMATION);
            CRegistryKey key(kSettingsKey, regaccess::kSetValue);
            if (key.setNumber(row.name, kBuild) != ERROR_SUCCESS)
                addLog("Setting Version cannot be written");
        }
        break;
    case SettingApply::Show:
    case SettingApply::Text:
        showSetting(row);
        break;
    case SettingApply::ClockTarget:
        showSetting(row);
        startClockToTarget();
        break;
    case SettingApply::Switch:
        showSetting(row);
        if (settings_.flag(s))
            switchOnAtStart(row);
        break;
    case SettingApply::Robot:
        if (settings_.flag(s)) {
            watchConversations();
            setRobotOn(true);
        }
        showSetting(row);
        break;
    case SettingApply::PanelColour:
        setPanelColour(settings_.number(s));
        break;
    case SettingApply::Player:
        if (settings_.flag(s)) {
            showSetting(row);
            players_->setAutoDetect(true);
        } else {
            const Setting favourite = Setting::FavPlayer;
            settings_.setNumber(favourite, listIndex(settings_.number(favourite), kPlayerCount));
            showSetting(rowOf(favourite));
            createPlayerReader(static_cast<int>(settings_.number(favourite)));
        }
        break;
    case SettingApply::UpdateCheck:
        showSetting(row);
        if (settings_.flag(s) && nextRandom() % 12 == 0)
            startUpdateCheck();
        break;
    case SettingApply::Skin: {
        const uint32_t skin = settings_.number(s);
        loadSkin(0);
        if (skin)
            loadSkin(static_cast<int>(skin));
        break;
    }
    case SettingApply::MessageFile:
        if (settings_.state(s) == LoadState::Loaded)
            loadMessageFile(settings_.text(s).c_str());
        break;
    case SettingApply::LastStatus:
        if (settings_.flag(s) && settings_.flag(Setting::SetPS)) {
            resumePersonalStatus();
            settings_.setNumber(Setting::YStatusIcon,
                                listIndex(settings_.number(Setting::YStatusIcon), kStatusTypeCount));
            showSetting(rowOf(Setting::YStatusIcon));
            publishWithStatusType();
        }
        showSetting(row);
        break;
    }
}

// What ticking the box of a setting that is on at start switches on.
void DAROder::switchOnAtStart(const SettingRow &row) {
    switch (row.key) {
    case Setting::KeepOnTop:
        setKeepOnTop(true);
        break;
    case Setting::NoPlayerStatusFlag:
    case Setting::ZeroTimeStatusFlag:
        showAlternativeStatus(settingControl(row.key).id);
        break;
    default:
        switchMessengerOf(row.key, true);
        break;
    }
}

void DAROder::firstRun(CRegistryKey &key) {
    for (const SettingRow &row : kSettings)
        settings_.load(row.key, LoadState::Missing, firstRunNumber(row), defaultText(row));
    if (key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow_, "Cant' write reg. ::saveSettings ()", "Err", MB_OK);
        return;
    }
    key.setNumber(setting::kVersion, kBuild);
    setAutostart(true);
    if (MessageBoxA(mainWindow_,
                    "This is the first run!\n\nAn attempt will now be made to check if a newer version exists. "
                    "(this requires internet access).\nYou can skip this, but is highly recommended to do this "
                    "check.",
                    "Quorvel", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        startUpdateCheck();
    if (shutDown_)
        return;
    selectPlayer(0);
    loadSkin(0);
    setPanelColour(rowOf(Setting::PsBkColor).fallback);
}

// The model's value into its control, when the control exists; the control's
// own handler does not take it for a change of the user's.
void DAROder::showSetting(const SettingRow &row) {
    HWND control = boundControl(row);
    if (!control)
        return;
    const bool wasShowing = showingSettings_;
    showingSettings_ = true;
    switch (row.kind) {
    case SettingKind::Check: {
        const bool on = settings_.flag(row.key);
        SendMessageA(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        const SettingControl c = settingControl(row.key);
        if (c.offId)
            SendDlgItemMessageA(windowOf(c.surface), c.offId, BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    }
    case SettingKind::Selection:
        SendMessageA(control, CB_SETCURSEL, settings_.number(row.key), 0);
        break;
    case SettingKind::Text:
        if (controlText(control, textCapacity(row)) != settings_.text(row.key))
            SetWindowTextA(control, settings_.text(row.key).c_str());
        break;
    default:
        break;
    }
    showingSettings_ = wasShowing;
}

void DAROder::showSettingsOf(int surface) {
    for (const SettingRow &row : kSettings)
        if (settingControl(row.key).surface == surface && row.apply != SettingApply::Read)
            showSetting(row);
}

// A control's state into the model. While the list of a combo box changes
// its selection, the text is the selected item's.
void DAROder::takeSetting(const SettingRow &row, int changedId, int code) {
    if (HWND control = boundControl(row))
        takeSetting(row, control, changedId, code);
    // else a page that is gone or not yet made keeps the model as it is
}

void DAROder::takeSetting(const SettingRow &row, HWND control, int changedId, int code) {
    switch (row.kind) {
    case SettingKind::Check:
        settings_.setFlag(row.key, SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        break;
    case SettingKind::Selection:
        settings_.setNumber(row.key, static_cast<DWORD>(SendMessageA(control, CB_GETCURSEL, 0, 0)));
        break;
    case SettingKind::Text:
        settings_.setText(row.key, changedId == settingControl(row.key).id && code == CBN_SELCHANGE
                                       ? selectedItemText(control, textCapacity(row))
                                       : controlText(control, textCapacity(row)));
        break;
    default:
        break;
    }
}

void DAROder::takeSettings(int surface, int changedId, int code) {
    for (const SettingRow &row : kSettings)
        if (row.saveOrder && settingControl(row.key).id &&
            (surface < 0 || settingControl(row.key).surface == surface))
            takeSetting(row, changedId, code);
}

// Before loading ends, the controls hold what it has not yet given them.
bool DAROder::takingSettings() const {
    return settings_.loadingFinished() && !showingSettings_;
}

// The status page's controls changed without telling (a text set from
// outside) are taken before a cycle reads the model.
void DAROder::takeSilentChanges() {
    if (takingSettings())
        takeSettings(kStatusPage, 0, 0);
}

// What the preview reads of the status page, a template set from outside
// without telling or its switch, is taken before each refresh. The controls
// are found once: a lookup by id is a round trip to the window system, and
// the preview refreshes every cycle.
void DAROder::takeSilentTexts() {
    if (!takingSettings())
        return;
    HWND statusPage = windowOf(kStatusPage);
    const auto gone = [statusPage](const BoundControl &bound) {
        return !IsWindow(bound.control) || GetParent(bound.control) != statusPage;
    };
    if (silentTexts_.empty() || std::any_of(silentTexts_.begin(), silentTexts_.end(), gone)) {
        silentTexts_.clear();
        for (const Setting s : kTemplateSettings)
            if (HWND control = boundControl(rowOf(s)))
                silentTexts_.push_back({&rowOf(s), control});
    }
    // The box's edit carries a tip, and under Wine every message through the
    // tip's hook costs three round trips: it is read only once it changed.
    const bool statusBoxEdited = takeStatusBoxEdited();
    for (const BoundControl &bound : silentTexts_)
        if (bound.row->key != Setting::MediaFormat || statusBoxEdited)
            takeSetting(*bound.row, bound.control, 0, 0);
}

void DAROder::settingChanged(int surface, int id, int code) {
    if (takingSettings())
        takeSettings(surface, id, code);
}

void DAROder::saveSettings() {
    KillTimer(mainWindow_, TMR_SAVE_SETTINGS);
    writeSettings(true);
}

void DAROder::writeSettings(bool atExit) {
    // Controls changed without telling (a text set from outside) are taken first.
    if (takingSettings())
        takeSettings(-1, 0, 0);
    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (!key.isOpen() && key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        if (atExit)
            MessageBoxA(mainWindow_, "Nu pot scrie in registri! saveSettings ()", "Eroare", MB_OK);
        else if (!keyWriteFailed_)
            addLog("Settings cannot be saved now: the registry key cannot be opened");
        keyWriteFailed_ = true;
        return;
    }
    keyWriteFailed_ = false;
    for (size_t n = 0; n < kSavedSettings; ++n) {
        const SettingRow &row = kSettings[kSaveOrder[n]];
        if (!settings_.shouldSave(row.key))
            continue; // never written over a value that was not, or could not be, read
        const LONG rc = row.kind == SettingKind::Text ? key.setText(row.name, settings_.text(row.key).c_str())
                                                      : key.setNumber(row.name, settings_.number(row.key));
        if (rc == ERROR_SUCCESS) {
            settings_.saved(row.key);
        } else if (!writeFailed_[static_cast<size_t>(row.key)]) {
            writeFailed_[static_cast<size_t>(row.key)] = true;
            const std::string line = std::string("Setting ") + row.name + " cannot be written (error " +
                                     std::to_string(rc) + ")";
            addLog(line.c_str());
        }
    }
}

void DAROder::scheduleSave() {
    if (settings_.loadingFinished() && !exiting_)
        SetTimer(mainWindow_, TMR_SAVE_SETTINGS, kSaveDelay, nullptr);
}
