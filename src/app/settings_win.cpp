#include "app/daroder.h"

#include "app/frame.h"
#include "app/message_file.h"
#include "app/random.h"
#include "app/registry_key.h"
#include "app/text.h"
#include "ui/control_ids.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr COLORREF kDefaultPanelColour = RGB(226, 232, 239);
constexpr DWORD kTextCap = 254; // registry texts are read into 254 bytes
constexpr int kMainWindow = -1;
constexpr size_t kMaxMessageFile = 4 << 20; // far beyond any list of status lines

enum class Kind { Check, Selection, Text };

// One value saved from a control. The order of the table is the order of writing.
struct SavedControl {
    const char *name;
    int page; // kMainWindow or a page index
    int id;
    Kind kind;
};

const SavedControl kSavedBeforeColour[] = {
    {"KeepOnTop", kMainWindow, ID_CHK_KEEPONTOP, Kind::Check},
};

const SavedControl kSavedAfterColour[] = {
    {"UseYM", kMainWindow, ID_CHK_USEYM, Kind::Check},
    {"UseGT", kMainWindow, ID_CHK_USEGT, Kind::Check},
    {"UseMSN", kMainWindow, ID_CHK_USEMSN, Kind::Check},
    {"UseTrillian", kMainWindow, ID_CHK_USETRILLIAN, Kind::Check},
    {"UseSkype", kMainWindow, ID_CHK_USESKYPE, Kind::Check},
    {"DaderAutoStart", kOptionsPage, ID_CHK_ROBBYAUTOSTART, Kind::Check},
    {"PlayerAutoDet", kStatusPage, ID_CHK_AUTODETECT, Kind::Check},
    {"SetPS", kStatusPage, ID_RAD_SETPS, Kind::Check},
    {"NoPlayerStatusFlag", kStatusPage, ID_CHK_NOPLAYER, Kind::Check},
    {"FavPlayer", kStatusPage, ID_CMB_PLAYER, Kind::Selection},
    {"YStatusIcon", kStatusPage, ID_CMB_YICON, Kind::Selection},
    {"ZeroTimeStatusFlag", kStatusPage, ID_CHK_ZEROTIME, Kind::Check},
    {"UseLastSetPS", kOptionsPage, ID_CHK_USELASTSETPS, Kind::Check},
    {"DaderMinAnswered", kOptionsPage, ID_CHK_ROBBYMINANSWERED, Kind::Check},
    {"DaderCloseBuzz", kOptionsPage, ID_CHK_ROBBYCLOSEBUZZ, Kind::Check},
    {"DaderCloseAll", kOptionsPage, ID_CHK_ROBBYCLOSEALL, Kind::Check},
    {"ChkNVatStart", kOptionsPage, ID_CHK_CHKNVATSTART, Kind::Check},
    {"AnimWin", kOptionsPage, ID_CHK_ANIMWIN, Kind::Check},
    {"MsgStyle", kStatusPage, ID_RAD_MSGRANDOM, Kind::Check},
    {"Plugin00", kStatusPage, ID_CHK_PLUGIN00, Kind::Check},
    {"CountUp", kStatusPage, ID_CHK_COUNTUP, Kind::Check},
    {"WinampPause", kOptionsPage, ID_EDT_WINAMPPAUSE, Kind::Text},
    {"WinampStop", kOptionsPage, ID_EDT_WINAMPSTOP, Kind::Text},
    {"FormatData", kOptionsPage, ID_EDT_FORMATDATA, Kind::Text},
    {"ModuloSeconds", kOptionsPage, ID_EDT_MODULOSECONDS, Kind::Text},
    {"MediaFormat", kStatusPage, ID_CMB_STATUS, Kind::Text},
    {"MediaFormat2", kStatusPage, ID_EDT_NOPLAYER, Kind::Text},
    {"MediaFormat3", kStatusPage, ID_EDT_TIMEUP, Kind::Text},
    {"MsgInterval", kStatusPage, ID_EDT_MSGINTERVAL, Kind::Text},
    {"BrbYear", kStatusPage, ID_EDT_TGYEAR, Kind::Text},
    {"BrbMonth", kStatusPage, ID_EDT_TGMONTH, Kind::Text},
    {"BrbDay", kStatusPage, ID_EDT_TGDAY, Kind::Text},
    {"BrbHour", kStatusPage, ID_EDT_TGHOUR, Kind::Text},
    {"BrbMinute", kStatusPage, ID_EDT_TGMIN, Kind::Text},
};

// Texts read back in the order of the settings: each present value replaces its control's text.
struct LoadedText {
    const char *name;
    int page;
    int id;
};

const LoadedText kTargetDateTexts[] = {
    {"BrbYear", kStatusPage, ID_EDT_TGYEAR},   {"BrbMonth", kStatusPage, ID_EDT_TGMONTH},
    {"BrbDay", kStatusPage, ID_EDT_TGDAY},     {"BrbHour", kStatusPage, ID_EDT_TGHOUR},
    {"BrbMinute", kStatusPage, ID_EDT_TGMIN},
};

const LoadedText kFieldTexts[] = {
    {"MsgInterval", kStatusPage, ID_EDT_MSGINTERVAL},
    {"WinampPause", kOptionsPage, ID_EDT_WINAMPPAUSE},
    {"WinampStop", kOptionsPage, ID_EDT_WINAMPSTOP},
    {"FormatData", kOptionsPage, ID_EDT_FORMATDATA},
    {"ModuloSeconds", kOptionsPage, ID_EDT_MODULOSECONDS},
    {"MediaFormat", kStatusPage, ID_CMB_STATUS},
    {"MediaFormat2", kStatusPage, ID_EDT_NOPLAYER},
    {"MediaFormat3", kStatusPage, ID_EDT_TIMEUP},
};

DWORD readNumber(CRegistryKey &key, const char *name, DWORD fallback) {
    DWORD value = fallback;
    key.queryNumber(name, value);
    return value;
}

bool flagOnOrMissing(CRegistryKey &key, const char *name) {
    return readNumber(key, name, 1) != 0;
}
} // namespace

HWND DAROder::settingsParent(int page) const {
    return page == kMainWindow ? mainWindow : pages[page];
}

void DAROder::clickControl(HWND parent, int id) {
    SendDlgItemMessageA(parent, id, BM_CLICK, 0, 0);
}

void DAROder::getSettings() {
    addTrayIcon();

    {
        CRegistryKey run(kRunKey, regaccess::kQueryValue);
        // A profile that has never had an autostart entry may lack the Run key itself.
        if (!run.isOpen() && run.openError() != ERROR_FILE_NOT_FOUND) {
            MessageBoxA(mainWindow, "Can't acces registry::getSettings ()", "Error", MB_OK);
            return;
        }
        if (run.isOpen() && run.queryValue("Quorvel", nullptr, nullptr) == ERROR_SUCCESS)
            clickControl(pages[kOptionsPage], ID_CHK_STARTUP);
    }

    CRegistryKey key(kSettingsKey, regaccess::kQuerySet);
    if (!key.isOpen()) {
        firstRun(key);
        return;
    }

    DWORD version = readNumber(key, "Version", 0);
    if (version < kBuild) {
        showError(12, MB_ICONINFORMATION);
        key.setNumber("Version", kBuild);
    }
    if (readNumber(key, "KeepOnTop", 0))
        clickControl(mainWindow, ID_CHK_KEEPONTOP);
    if (readNumber(key, "DaderAutoStart", 0)) {
        watchConversations();
        clickControl(pages[kRobotPage], ID_CHK_DADER);
        clickControl(pages[kOptionsPage], ID_CHK_ROBBYAUTOSTART);
    }
    setPanelColour(readNumber(key, "PsBkColor", kDefaultPanelColour));
    if (readNumber(key, "NoPlayerStatusFlag", 0))
        clickControl(pages[kStatusPage], ID_CHK_NOPLAYER);
    if (readNumber(key, "ZeroTimeStatusFlag", 0))
        clickControl(pages[kStatusPage], ID_CHK_ZEROTIME);
    if (readNumber(key, "CountUp", 0))
        clickControl(pages[kStatusPage], ID_CHK_COUNTUP);
    if (readNumber(key, "Plugin00", 0))
        clickControl(pages[kStatusPage], ID_CHK_PLUGIN00);

    if (flagOnOrMissing(key, "PlayerAutoDet")) {
        clickControl(pages[kStatusPage], ID_CHK_AUTODETECT);
    } else {
        DWORD favourite = readNumber(key, "FavPlayer", 0);
        if (favourite >= kPlayerCount)
            favourite = 0;
        SendDlgItemMessageA(pages[kStatusPage], ID_CMB_PLAYER, CB_SETCURSEL, favourite, 0);
        createPlayerReader(static_cast<int>(favourite));
    }

    if (readNumber(key, "DaderMinAnswered", 0))
        clickControl(pages[kOptionsPage], ID_CHK_ROBBYMINANSWERED);
    if (readNumber(key, "AnimWin", 0))
        clickControl(pages[kOptionsPage], ID_CHK_ANIMWIN);
    if (readNumber(key, "DaderCloseBuzz", 0))
        clickControl(pages[kOptionsPage], ID_CHK_ROBBYCLOSEBUZZ);
    if (readNumber(key, "DaderCloseAll", 0))
        clickControl(pages[kOptionsPage], ID_CHK_ROBBYCLOSEALL);
    if (readNumber(key, "MsgStyle", 0))
        clickControl(pages[kStatusPage], ID_RAD_MSGRANDOM);

    if (flagOnOrMissing(key, "ChkNVatStart")) {
        clickControl(pages[kOptionsPage], ID_CHK_CHKNVATSTART);
        if (nextRandom() % 12 == 0)
            startUpdateCheck();
    }

    DWORD skin = readNumber(key, "SkinId", 0);
    loadSkin(0);
    if (skin != 0) {
        try {
            loadSkin(static_cast<int>(skin));
        } catch (...) {
        }
    }

    char text[kTextCap];
    for (const LoadedText &t : kTargetDateTexts)
        if (key.queryText(t.name, text, sizeof text) == ERROR_SUCCESS)
            SetDlgItemTextA(settingsParent(t.page), t.id, text);
    SendMessageA(pages[kStatusPage], WM_COMMAND, MAKEWPARAM(ID_BTN_SETTARGET, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(pages[kStatusPage], ID_BTN_SETTARGET)));
    for (const LoadedText &t : kFieldTexts)
        if (key.queryText(t.name, text, sizeof text) == ERROR_SUCCESS)
            SetDlgItemTextA(settingsParent(t.page), t.id, text);

    if (key.queryText("LastMsgFile", text, sizeof text) == ERROR_SUCCESS)
        loadMessageFile(text);

    DWORD statusIcon = readNumber(key, "YStatusIcon", 0);
    DWORD setPs = readNumber(key, "SetPS", 0);
    if (readNumber(key, "UseLastSetPS", 0)) {
        if (setPs) {
            clickControl(pages[kStatusPage], ID_RAD_SETPS);
            if (statusIcon >= kStatusTypeCount)
                statusIcon = 0;
            HWND icons = GetDlgItem(pages[kStatusPage], ID_CMB_YICON);
            SendMessageA(icons, CB_SETCURSEL, statusIcon, 0);
            SendMessageA(pages[kStatusPage], WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(icons));
        }
        clickControl(pages[kOptionsPage], ID_CHK_USELASTSETPS);
    }

    static const struct {
        const char *name;
        int id;
    } messengers[] = {{"UseYM", ID_CHK_USEYM},
                      {"UseGT", ID_CHK_USEGT},
                      {"UseMSN", ID_CHK_USEMSN},
                      {"UseTrillian", ID_CHK_USETRILLIAN},
                      {"UseSkype", ID_CHK_USESKYPE}};
    for (const auto &m : messengers)
        if (flagOnOrMissing(key, m.name))
            clickControl(mainWindow, m.id);

    loadCustomStatuses();
    selectPlayer(0);
}

void DAROder::firstRun(CRegistryKey &key) {
    if (key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow, "Cant' write reg. ::saveSettings ()", "Err", MB_OK);
        return;
    }
    key.setNumber("Version", kBuild);
    clickControl(pages[kOptionsPage], ID_CHK_STARTUP);
    if (MessageBoxA(mainWindow,
                    "This is the first run!\n\nAn attempt will now be made to check if a newer version exists. "
                    "(this requires internet access).\nYou can skip this, but is highly recommended to do this "
                    "check.",
                    "Quorvel", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        startUpdateCheck();
    selectPlayer(0);
    loadSkin(0);
    setPanelColour(kDefaultPanelColour);
}

void DAROder::saveSettings() {
    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (!key.isOpen() && key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow, "Nu pot scrie in registri! saveSettings ()", "Eroare", MB_OK);
        return;
    }
    auto save = [&](const SavedControl &c) {
        HWND parent = settingsParent(c.page);
        switch (c.kind) {
        case Kind::Check:
            key.setNumber(c.name, IsDlgButtonChecked(parent, c.id) == BST_CHECKED ? 1 : 0);
            break;
        case Kind::Selection:
            key.setNumber(c.name, static_cast<DWORD>(SendDlgItemMessageA(parent, c.id, CB_GETCURSEL, 0, 0)));
            break;
        case Kind::Text: {
            char text[kTextCap] = "";
            GetDlgItemTextA(parent, c.id, text, sizeof text);
            key.setText(c.name, text);
            break;
        }
        }
    };
    for (const SavedControl &c : kSavedBeforeColour)
        save(c);
    key.setNumber("PsBkColor", panelColour);
    for (const SavedControl &c : kSavedAfterColour)
        save(c);
    key.setNumber("SkinId", static_cast<DWORD>(layout.skinId));
}

void DAROder::loadMessageFile(const char *path) {
    HWND lines = GetDlgItem(pages[kStatusPage], ID_CMB_MSGLINES);
    SendMessageA(lines, CB_RESETCONTENT, 0, 0);
    if (FILE *file = std::fopen(path, "rb")) {
        std::string data;
        char chunk[4096];
        size_t n;
        while (data.size() < kMaxMessageFile && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            data.append(chunk, n);
        std::fclose(file);
        for (const std::string &line : splitMessageLines(data))
            SendMessageA(lines, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }

    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (!key.isOpen() && key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow, "Error 83::saveSettings ()", "Err", MB_OK);
        return;
    }
    key.setText("LastMsgFile", path);
}
