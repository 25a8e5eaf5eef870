// The language popup: load another language file and relabel the interface
// that createInterface built, from tables of (window, control, text).
#include "app/program_path.h"
#include "app/daroder.h"

#include "app/frame.h"
#include "app/registry_key.h"
#include "ui/control_ids.h"
#include "ui/interface_texts.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/menus.h"
#include "ui/tooltip.h"

#include <commctrl.h>

#include <string>

namespace {

constexpr int kMainWindow = -1;

// One text to apply again: a label with SetWindowTextA, a tip with updateTipText.
struct RelabelRow {
    int parent;  // kMainWindow or a page index
    int id;
    TextSource text;
    bool tipOnEdit = false;  // the tip belongs to the combo box's edit child
};

constexpr RelabelRow kMainWindowRows[] = {
    {kMainWindow, ID_CHK_KEEPONTOP, label(0)},
    {kMainWindow, ID_CHK_KEEPONTOP, tip(2)},
    {kMainWindow, ID_CHK_USEYM, tip(38)},
    {kMainWindow, ID_CHK_USEGT, tip(39)},
};

// Left as created: ID_BTN_SETDURATION, label 7 in the status box's list, tip
// 35 (put back after its balloon instead), and the first texts of the Winamp
// and date edits, which hold the user's values by now.
constexpr RelabelRow kPageRows[] = {
    {kStatusPage, ID_RAD_SETPS, label(5)},
    {kStatusPage, ID_BTN_SAVESTATUS, label(15)},
    {kStatusPage, ID_CHK_LIVEEDIT, label(9)},
    {kStatusPage, ID_GRP_PLAYER, label(10)},
    {kStatusPage, ID_RAD_STANDARD, label(6)},
    {kStatusPage, ID_RAD_AVAILABLE, label(8)},
    {kStatusPage, ID_BTN_SETTARGET, label(18)},
    {kStatusPage, ID_BTN_MSGFILE, label(19)},
    {kStatusPage, ID_STC_MSGINTERVAL, label(14)},
    {kStatusPage, ID_RAD_MSGRANDOM, label(20)},
    {kStatusPage, ID_RAD_MSGSEQUENTIAL, label(21)},
    {kStatusPage, ID_RAD_SETPS, tip(4)},
    {kStatusPage, ID_BTN_SAVESTATUS, tip(11)},
    {kStatusPage, ID_CMB_STATUS, tip(1), true},
    {kStatusPage, ID_BTN_OK, tip(8)},
    {kStatusPage, ID_CHK_LIVEEDIT, tip(9)},
    {kStatusPage, ID_CMB_PLAYER, tip(0)},
    {kStatusPage, ID_RAD_STANDARD, tip(5)},
    {kStatusPage, ID_CMB_YSTATUS, tip(6)},
    {kStatusPage, ID_RAD_AVAILABLE, tip(7)},
    {kStatusPage, ID_BTN_SETTARGET, tip(14)},
    {kStatusPage, ID_BTN_MSGFILE, tip(15)},
    {kStatusPage, ID_CMB_MSGLINES, tip(16)},
    {kStatusPage, ID_EDT_MSGINTERVAL, tip(17)},
    {kStatusPage, ID_RAD_MSGRANDOM, tip(18)},
    {kStatusPage, ID_RAD_MSGSEQUENTIAL, tip(19)},

    {kRobotPage, ID_CHK_DADER, label(22)},
    {kRobotPage, ID_STC_ROBOTCAPTION, label(23)},  // the first caption, over the answer list
    {kRobotPage, ID_BTN_NEWANSWER, label(24)},
    {kRobotPage, ID_EDT_ANSWERNAME, label(25)},
    {kRobotPage, ID_CHK_ANSWEROPT, label(26)},
    {kRobotPage, ID_BTN_DELANSWER, label(27)},
    {kRobotPage, ID_BTN_SAVEANSWER, label(28)},
    {kRobotPage, ID_CHK_DADER, tip(21)},
    {kRobotPage, ID_LST_ANSWERS, tip(22)},
    {kRobotPage, ID_BTN_NEWANSWER, tip(23)},
    {kRobotPage, ID_EDT_ANSWERNAME, tip(24)},
    {kRobotPage, ID_CHK_ANSWEROPT, tip(25)},
    {kRobotPage, ID_BTN_DELANSWER, tip(26)},
    {kRobotPage, ID_EDT_ANSWERTEXT, tip(27)},
    {kRobotPage, ID_EDT_BUZZANSWER, tip(36)},
    {kRobotPage, ID_BTN_SAVEANSWER, tip(28)},

    {kOptionsPage, ID_CHK_STARTUP, label(29)},
    {kOptionsPage, ID_STC_WINAMPPAUSE, label(30)},
    {kOptionsPage, ID_STC_WINAMPSTOP, label(32)},
    {kOptionsPage, ID_STC_FORMATDATA, label(47)},
    {kOptionsPage, ID_CHK_ROBBYAUTOSTART, label(34)},
    {kOptionsPage, ID_CHK_ROBBYMINANSWERED, label(35)},
    {kOptionsPage, ID_CHK_ROBBYCLOSEBUZZ, label(49)},
    {kOptionsPage, ID_CHK_CHKNVATSTART, label(46)},
    {kOptionsPage, ID_STC_MODULOSECONDS, label(52)},
    {kOptionsPage, ID_EDT_MODULOSECONDS, label(53)},
    {kOptionsPage, ID_CHK_STARTUP, tip(29)},
    {kOptionsPage, ID_EDT_WINAMPPAUSE, tip(30)},
    {kOptionsPage, ID_EDT_WINAMPSTOP, tip(31)},
    {kOptionsPage, ID_CHK_ROBBYAUTOSTART, tip(32)},
    {kOptionsPage, ID_CHK_ROBBYMINANSWERED, tip(33)},
    {kOptionsPage, ID_CHK_ROBBYCLOSEBUZZ, tip(37)},
    {kOptionsPage, ID_CHK_CHKNVATSTART, tip(34)},
    {kOptionsPage, ID_EDT_MODULOSECONDS, tip(40)},

    {kLogPage, ID_STC_LOGTITLE, label(36)},
};

// A menu text to apply again, by position in the menu bar or by command.
struct MenuTextRow {
    int item;
    uint8_t label;
};

constexpr MenuTextRow kBarTitles[] = {
    {MENU_POS_FILE, 41}, {MENU_POS_ROBOT, 51}, {MENU_POS_HELP, 44}, {MENU_POS_LANGUAGE, 45},
};

constexpr MenuTextRow kBarCommands[] = {
    {ID_MNU_MINIMIZE, 39}, {ID_MNU_EXIT, 40},         {ID_MNU_ROBOT, 37},
    {ID_MNU_RELOADBUZZ, 50}, {ID_MNU_CHECKVERSION, 42}, {ID_MNU_ABOUT, 43},
};

constexpr MenuTextRow kTrayCommands[] = {{ID_MNU_EXIT, 38}};

void apply(const RelabelRow &row, HWND parent, const CLanguage &language, CToolTip &toolTip) {
    HWND control = GetDlgItem(parent, row.id);
    if (!control)
        return;
    if (row.text.kind == TextSource::kLabel) {
        SetWindowTextA(control, language.label(row.text.index));
        return;
    }
    HWND tool = row.tipOnEdit ? FindWindowExA(control, nullptr, "EDIT", nullptr) : control;
    if (tool)
        toolTip.updateTipText(tool, language.tip(row.text.index));
}

// Only the string changes: a popup keeps its submenu and its other flags.
void setMenuText(HMENU menu, int item, bool byPosition, const char *text) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char *>(text);
    SetMenuItemInfoA(menu, static_cast<UINT>(item), byPosition, &info);
}

template <size_t N>
void relabelMenu(HMENU menu, const MenuTextRow (&rows)[N], bool byPosition, const CLanguage &language) {
    for (const MenuTextRow &row : rows)
        setMenuText(menu, row.item, byPosition, language.label(row.label));
}

}  // namespace

void CMainLayout::relabelInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[4]) {
    for (const RelabelRow &row : kMainWindowRows)
        apply(row, mainWindow, *language, *toolTip);

    // The owner-drawn tabs print their item data: hand them the new captions
    // before the table lets go of the old ones.
    HWND tabStrip = GetDlgItem(mainWindow, ID_TAB_PAGES);
    for (int n = 0; n < 4; ++n) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        item.lParam = reinterpret_cast<LPARAM>(language->label(static_cast<uint8_t>(1 + n)));
        SendMessageA(tabStrip, TCM_SETITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
    }
    InvalidateRect(mainWindow, nullptr, FALSE);

    for (const RelabelRow &row : kPageRows)
        apply(row, pages[row.parent], *language, *toolTip);

    relabelMenu(g_trayMenu, kTrayCommands, false, *language);
    HMENU bar = GetMenu(mainWindow);
    relabelMenu(bar, kBarTitles, true, *language);
    relabelMenu(bar, kBarCommands, false, *language);
    DrawMenuBar(mainWindow);

    language->releaseLabels();
}

void DAROder::switchLanguage(int k) {
    static const char *const kNames[] = {"Romana", "English", "Espanol", "Russian"};
    if (k < 0 || k >= static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return;
    if (!languageTable->loadLanguage(pathBesideProgram("lang"), kNames[k])) {
        MessageBoxA(mainWindow, "Language file corrupt! Cannot switch.", "Err", MB_ICONEXCLAMATION);
        return;
    }
    layout.relabelInterface(mainWindow, languageTable.get(), toolTip.get(), pages);
    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (key.isOpen())
        key.setText("Language", kNames[k]);
}
