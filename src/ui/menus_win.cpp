#include "ui/menus.h"

#include "base/handles.h"
#include "base/text.h"
#include "ui/control_ids.h"
#include "ui/interface_texts.h"

#include <cstring>

namespace {

struct MenuRow {
    int command;  // 0: separator
    TextSource text;
};

constexpr MenuRow kFileRows[] = {
    {ID_MNU_MINIMIZE, label(39)},
    {ID_MNU_EXIT, label(40)},
};

constexpr MenuRow kRobotRows[] = {
    {ID_MNU_ROBOT, label(37)},
    {0, kNoText},
    {ID_MNU_RELOADBUZZ, label(50)},
    {ID_MNU_EDITBUZZ, fixedText("Edit buzzOff replies")},
    {0, kNoText},
    {ID_MNU_EXPORTROBOT, fixedText("Export/save robot list...")},
    {ID_MNU_IMPORTROBOT, fixedText("Import robot list...")},
};

constexpr MenuRow kHelpRows[] = {
    {ID_MNU_HELPINDEX, fixedText("Index")},
    {0, kNoText},
    {ID_MNU_FEEDBACK, fixedText("Report bugs / feedback...")},
    {ID_MNU_CHECKVERSION, label(42)},
    {ID_MNU_ABOUT, label(43)},
};

// The tray popup's own item; the robot popup keeps the title it was created with.
constexpr MenuRow kTrayRows[] = {
    {ID_MNU_EXIT, label(38)},
};

constexpr MenuRow kLanguageRows[] = {
    {ID_MNU_ENGLISH, fixedText("English")},
    {ID_MNU_ESPANOL, fixedText("Espanol")},
    {ID_MNU_ROMANA, fixedText("Romana")},
};
// Written in Cyrillic whatever the ANSI code page is.
constexpr wchar_t kRussian[] = L"\u0420\u0443\u0441\u043a\u0438\u0439";

constexpr int kEmoticons = ID_MNU_EMOTICON_LAST - ID_MNU_EMOTICON + 1;
constexpr int kEmoticonsPerColumn = 22;
constexpr int kMaxSkins = ID_MNU_SKIN_LAST - ID_MNU_SKIN;

// Popup titles of the menu bar that follow the language, by position.
struct BarTitle {
    int position;
    TextSource text;
};
constexpr BarTitle kBarTitles[] = {
    {MENU_POS_FILE, label(41)},
    {MENU_POS_ROBOT, label(51)},
    {MENU_POS_HELP, label(44)},
    {MENU_POS_LANGUAGE, label(45)},
};

const char *barTitle(int position, const InterfaceTexts &texts) {
    for (const BarTitle &title : kBarTitles)
        if (title.position == position)
            return title.text.resolve(texts);
    return nullptr;
}

// Only the string changes: a popup keeps its submenu and its other flags.
void setMenuText(HMENU menu, UINT item, bool byPosition, const char *text) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char *>(text);
    SetMenuItemInfoA(menu, item, byPosition, &info);
}

template <size_t N> void relabelRows(HMENU menu, const MenuRow (&rows)[N], const InterfaceTexts &texts) {
    for (const MenuRow &row : rows)
        if (row.text.kind == TextSource::kLabel)
            setMenuText(menu, static_cast<UINT>(row.command), false, row.text.resolve(texts));
}

template <size_t N> HMENU popupFrom(const MenuRow (&rows)[N], const InterfaceTexts &texts) {
    HMENU popup = CreatePopupMenu();
    for (const MenuRow &row : rows) {
        if (row.command == 0)
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(row.command), row.text.resolve(texts));
    }
    return popup;
}

HMENU emoticonPopup() {
    HMENU popup = CreatePopupMenu();
    for (int i = 0; i < kEmoticons; ++i) {
        UINT flags = MF_OWNERDRAW;
        if (i != 0 && i % kEmoticonsPerColumn == 0)
            flags |= MF_MENUBREAK;
        AppendMenuA(popup, flags, static_cast<UINT_PTR>(ID_MNU_EMOTICON + i), nullptr);
    }
    return popup;
}

void appendPopup(HMENU menu, HMENU popup, const char *title, UINT flags = 0) {
    AppendMenuA(menu, MF_POPUP | MF_STRING | flags, reinterpret_cast<UINT_PTR>(popup), title);
}

bool isDotEntry(const char *name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

void appendSkinItems(HMENU skinMenu, const char *programFolder) {
    char pattern[MAX_PATH];
    const char suffix[] = "\\Skins\\*.*";
    if (std::strlen(programFolder) + sizeof suffix > sizeof pattern)
        return;
    formatCapped(pattern, sizeof pattern, "%s%s", programFolder, suffix);

    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA(pattern, &entry));
    if (!search)
        return;
    int listed = 0;
    do {
        // "." and ".." are skipped by name: no file system promises to list them first.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || isDotEntry(entry.cFileName))
            continue;
        ++listed;
        AppendMenuA(skinMenu, MF_STRING, static_cast<UINT_PTR>(ID_MNU_SKIN + listed), entry.cFileName);
    } while (listed < kMaxSkins && FindNextFileA(search.get(), &entry));
}

Menus buildMenus(const InterfaceTexts &texts, const char *programFolder) {
    HMENU robot = popupFrom(kRobotRows, texts);
    HMENU quickPm = CreatePopupMenu();
    HMENU emoticons = emoticonPopup();

    HMENU tray = CreatePopupMenu();
    appendPopup(tray, robot, barTitle(MENU_POS_ROBOT, texts));
    appendPopup(tray, quickPm, "Quick Y!PM");
    appendPopup(tray, emoticons, "Y! Emoticons\tCtrl+Alt+H");
    for (const MenuRow &row : kTrayRows)
        AppendMenuA(tray, MF_STRING, static_cast<UINT_PTR>(row.command), row.text.resolve(texts));

    HMENU language = popupFrom(kLanguageRows, texts);
    AppendMenuW(language, MF_STRING, ID_MNU_RUSSIAN, kRussian);

    HMENU skin = CreatePopupMenu();
    AppendMenuA(skin, MF_STRING, ID_MNU_SKIN, "None");
    appendSkinItems(skin, programFolder);

    HMENU bar = CreateMenu();
    appendPopup(bar, popupFrom(kFileRows, texts), barTitle(MENU_POS_FILE, texts));
    appendPopup(bar, robot, barTitle(MENU_POS_ROBOT, texts));
    appendPopup(bar, quickPm, "Quick Y!PM");
    appendPopup(bar, emoticons, "Y! Emoticons");
    appendPopup(bar, popupFrom(kHelpRows, texts), barTitle(MENU_POS_HELP, texts));
    appendPopup(bar, language, barTitle(MENU_POS_LANGUAGE, texts), MF_RIGHTJUSTIFY);
    appendPopup(bar, skin, "Skin", MF_RIGHTJUSTIFY);
    return {bar, tray};
}

void relabelMenus(HMENU bar, HMENU tray, const InterfaceTexts &texts) {
    relabelRows(tray, kTrayRows, texts);
    for (const BarTitle &title : kBarTitles)
        setMenuText(bar, static_cast<UINT>(title.position), true, title.text.resolve(texts));
    relabelRows(bar, kFileRows, texts);
    relabelRows(bar, kRobotRows, texts);
    relabelRows(bar, kHelpRows, texts);
}
