#include "ui/menus.h"

#include "app/text.h"
#include "ui/control_ids.h"
#include "ui/interface_texts.h"

#include <cstring>

HMENU g_trayMenu = nullptr;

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
    HANDLE search = FindFirstFileA(pattern, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    int listed = 0;
    do {
        // "." and ".." are skipped by name: no file system promises to list them first.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || isDotEntry(entry.cFileName))
            continue;
        ++listed;
        AppendMenuA(skinMenu, MF_STRING, static_cast<UINT_PTR>(ID_MNU_SKIN + listed), entry.cFileName);
    } while (listed < kMaxSkins && FindNextFileA(search, &entry));
    FindClose(search);
}

HMENU buildMenus(const InterfaceTexts &texts, const char *programFolder) {
    HMENU robot = popupFrom(kRobotRows, texts);
    HMENU quickPm = CreatePopupMenu();
    HMENU emoticons = emoticonPopup();

    g_trayMenu = CreatePopupMenu();
    appendPopup(g_trayMenu, robot, texts.labels[51]);
    appendPopup(g_trayMenu, quickPm, "Quick Y!PM");
    appendPopup(g_trayMenu, emoticons, "Y! Emoticons\tCtrl+Alt+H");
    AppendMenuA(g_trayMenu, MF_STRING, ID_MNU_EXIT, texts.labels[38]);

    HMENU language = popupFrom(kLanguageRows, texts);
    AppendMenuW(language, MF_STRING, ID_MNU_RUSSIAN, kRussian);

    HMENU skin = CreatePopupMenu();
    AppendMenuA(skin, MF_STRING, ID_MNU_SKIN, "None");
    appendSkinItems(skin, programFolder);

    HMENU bar = CreateMenu();
    appendPopup(bar, popupFrom(kFileRows, texts), texts.labels[41]);
    appendPopup(bar, robot, texts.labels[51]);
    appendPopup(bar, quickPm, "Quick Y!PM");
    appendPopup(bar, emoticons, "Y! Emoticons");
    appendPopup(bar, popupFrom(kHelpRows, texts), texts.labels[44]);
    appendPopup(bar, language, texts.labels[45], MF_RIGHTJUSTIFY);
    appendPopup(bar, skin, "Skin", MF_RIGHTJUSTIFY);
    return bar;
}
