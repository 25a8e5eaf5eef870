// The controls of the main window and its four pages, created from tables in
// the order the tables list them.
#include "base/program_path.h"
#include "ui/layout.h"

#include "res/resource.h"
#include "base/activity_log.h"
#include "messengers/messenger_names.h"
#include "players/player_names.h"
#include "robot/answers.h"
#include "ui/control_ids.h"
#include "ui/interface_texts.h"
#include "ui/menus.h"
#include "ui/pages.h"
#include "ui/subclass.h"
#include "ui/tooltip.h"

#include <commctrl.h>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char kButton[] = "BUTTON";
const char kStatic[] = "STATIC";
const char kEdit[] = "EDIT";
const char kCombo[] = "COMBOBOX";
const char kListBox[] = "LISTBOX";
const char kTabStrip[] = "SysTabControl32";
const char kListView[] = "SysListView32";
const char kPageClass[] = "#32770";

constexpr int kUnaddressed = 0;  // logo and frames without a role

enum RowFlags : uint8_t {
    kGuiFont = 1,    // WM_SETFONT with DEFAULT_GUI_FONT right after creation
    kTipOnEdit = 2,  // the tip goes on the combo box's edit child
    kKeepsText = 4,  // a language switch leaves the text: it holds the user's value by then
    kKeepsTip = 8,   // a language switch leaves the tip as created
};

// One control. Every control is WS_CHILD; style holds the rest.
struct ControlRow {
    int id;
    const char *className;
    DWORD style;
    DWORD exStyle;
    int x, y, w, h;
    TextSource text;
    TextSource tip;
    uint8_t flags = 0;
    unsigned limit = 0;     // text limit; 0 keeps the control's own
    WORD icon = 0;          // icon resource shown by the control
    int iconSize = 0;
    WNDPROC subclass = nullptr;
    TextSource switchedTip = kNoText; // the tip a language switch gives in place of a fixed one
};

constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | kVisibleTab;
constexpr DWORD kPushButton = BS_PUSHBUTTON | kVisibleTab;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | kVisibleTab;
constexpr DWORD kMessengerButton = BS_AUTOCHECKBOX | BS_ICON | kVisibleTab;
constexpr DWORD kBehindCheck = BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | WS_TABSTOP;
constexpr DWORD kBehindEdit = ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED;
constexpr DWORD kIconList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_DISABLED;
constexpr DWORD kNumberEdit = ES_NUMBER | WS_BORDER | kVisibleTab;
constexpr DWORD kLineEdit = ES_AUTOHSCROLL | WS_BORDER | kVisibleTab;
constexpr DWORD kAnswerEdit = ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | kVisibleTab | WS_DISABLED;
constexpr DWORD kCaption = SS_RIGHT | WS_VISIBLE;
constexpr unsigned kTextFilePathMax = 259;     // MAX_PATH without its terminating zero
constexpr unsigned kTextFileStoppedMax = 249;

// Main window children before the messenger buttons.
constexpr ControlRow kMainTopRows[] = {
    {kUnaddressed, kStatic, SS_ICON | WS_VISIBLE, 0, 18, 18, 64, 64, kNoText, kNoText, 0, 0, IDI_QUORVEL, 64},
    {ID_CHK_KEEPONTOP, kButton, kCheckBox | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 100, 10, 150, 17, label(0), tip(2)},
};

struct MessengerButton {
    int id;
    int x, y;
    TextSource tip;
};

// The icon resource of each button has the button's number.
constexpr MessengerButton kMessengerButtons[] = {
    {ID_CHK_USEYM, 25, 100, tip(38)},
    {ID_CHK_USEMSN, 25, 196, fixedText(kMessengerNames[kMsnName])},
    {ID_CHK_USEGT, 25, 148, tip(39)},
    {ID_CHK_USETRILLIAN, 25, 244, fixedText(kMessengerNames[kTrillianName])},
    {ID_CHK_USESKYPE, 25, 292, fixedText(kMessengerNames[kSkypeName])},
};

// Main window children after the messenger buttons.
constexpr ControlRow kMainBottomRows[] = {
    {ID_STC_HELPLINK, kStatic, SS_OWNERDRAW | SS_NOTIFY | kVisibleTab, 0, 485, 10, 100, 17, kNoText, kNoText,
     0, 0, 0, 0, HelpLinkProc},
    {ID_TAB_PAGES, kTabStrip, TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH | TCS_HOTTRACK | kVisibleTab, 0,
     100, 35, 500, 430, kNoText, kNoText, 0, 0, 0, 0, TabStripProc},
};

constexpr ControlRow kStatusRows[] = {
    {ID_RAD_SETPS, kButton, kRadio | WS_GROUP, 0, 10, 10, 150, 17, label(5), tip(4)},
    {ID_RAD_STANDARD, kButton, kRadio, 0, 10, 169, 110, 17, label(6), tip(5)},
    {ID_RAD_AVAILABLE, kButton, kRadio, 0, 10, 196, 150, 17, label(8), tip(7)},
    {ID_STC_RUNSTATE, kStatic, SS_OWNERDRAW, 0, 170, 10, 100, 17, kNoText, kNoText},
    {ID_BTN_SAVESTATUS, kButton, kPushButton, 0, 370, 10, 90, 17, label(15), tip(11)},
    {ID_CMB_STATUS, kCombo,
     CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | CBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
         kVisibleTab,
     0, 10, 32, 460, 200, kNoText, tip(1), kGuiFont | kTipOnEdit, 260},
    {ID_BTN_OK, kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 370, 54, 90, 20, fixedText("Ok"), tip(8)},
    {ID_CHK_PLUGIN00, kButton, kCheckBox, 0, 250, 10, 80, 20, fixedText("Velunta"), kNoText, kGuiFont},
    {ID_CHK_LIVEEDIT, kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 25, 54, 270, 17, label(9), tip(9)},
    {ID_GRP_PLAYER, kButton, BS_GROUPBOX | BS_CENTER | WS_VISIBLE, 0, 250, 169, 230, 50, label(10), kNoText},
    {ID_CMB_PLAYER, kCombo, CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | kVisibleTab, 0,
     260, 189, 120, 225, kNoText, tip(0)},
    {ID_CHK_AUTODETECT, kButton, kCheckBox, 0, 385, 189, 90, 17, fixedText("auto-detect"), kNoText, kGuiFont},
    {ID_CMB_YICON, kCombo, kIconList, 0, 50, 79, 160, 120, kNoText, kNoText},
    {ID_CMB_MSNICON, kCombo, kIconList, 0, 250, 79, 160, 120, kNoText, kNoText},
    {ID_CHK_NOPLAYER, kButton, kBehindCheck, 0, 1, 110, 155, 17, fixedText("but IF no player THEN"), kNoText},
    {ID_EDT_NOPLAYER, kEdit, kBehindEdit, WS_EX_CLIENTEDGE, 160, 110, 310, 17,
     fixedText("<no player open status>"), kNoText, 0, 250},
    {ID_CHK_ZEROTIME, kButton, kBehindCheck, 0, 1, 140, 155, 17, fixedText("but IF counter = 0 THEN"), kNoText},
    {ID_EDT_TIMEUP, kEdit, kBehindEdit, WS_EX_CLIENTEDGE, 160, 140, 310, 17,
     fixedText("<time has elapsed status>"), kNoText, 0, 250},
    {ID_STC_STATUSPANEL, kStatic, SS_OWNERDRAW | SS_NOTIFY | WS_CLIPSIBLINGS, 0, 0, 0, 480, 164, kNoText,
     fixedText("Doubleclick to change color")},
    {ID_CMB_YSTATUS, kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | kVisibleTab, 0, 130, 169, 110, 200, kNoText, tip(6)},
    {kUnaddressed, kButton, BS_GROUPBOX | WS_VISIBLE, 0, 10, 223, 470, 80,
     fixedText("Count down/up - use as macros in status"), kNoText},
    {ID_STC_TARGETDATE, kStatic, kCaption, 0, 290, 233, 160, 17, fixedText("Source / target date"), kNoText},
    {ID_BTN_SETTARGET, kButton, kPushButton, 0, 340, 273, 60, 20, label(18), tip(14)},
    {ID_BTN_FROMZERO, kButton, kPushButton, 0, 170, 273, 100, 20, fixedText("Start from 0"), kNoText},
    {ID_EDT_CDDAYS, kEdit, kNumberEdit, 0, 20, 253, 30, 17, fixedText("days"), kNoText, kGuiFont},
    {ID_EDT_CDHOURS, kEdit, kNumberEdit, 0, 55, 253, 30, 17, fixedText("hours"), kNoText, kGuiFont},
    {ID_EDT_CDMINS, kEdit, kNumberEdit, 0, 90, 253, 30, 17, fixedText("mins"), kNoText, kGuiFont},
    {ID_BTN_SETDURATION, kButton, kPushButton, 0, 50, 273, 60, 20, label(18), tip(14), kKeepsText | kKeepsTip},
    {ID_EDT_TGYEAR, kEdit, kNumberEdit | ES_AUTOHSCROLL, 0, 290, 253, 30, 17, fixedText("year"), kNoText, kGuiFont},
    {ID_EDT_TGMONTH, kEdit, kNumberEdit, 0, 325, 253, 30, 17, fixedText("mnth"), kNoText, kGuiFont},
    {ID_EDT_TGDAY, kEdit, kNumberEdit, 0, 360, 253, 30, 17, fixedText("day"), kNoText, kGuiFont},
    {ID_EDT_TGHOUR, kEdit, kNumberEdit, 0, 395, 253, 30, 17, fixedText("hour"), kNoText, kGuiFont},
    {ID_EDT_TGMIN, kEdit, kNumberEdit, 0, 430, 253, 30, 17, fixedText("min"), kNoText, kGuiFont},
    {ID_CHK_COUNTUP, kButton, kCheckBox, 0, 180, 243, 70, 17, fixedText("Count UP"), kNoText, kGuiFont},
    {kUnaddressed, kButton, BS_GROUPBOX | WS_VISIBLE, 0, 10, 308, 470, 90, fixedText("%msg%"), kNoText},
    {ID_BTN_MSGFILE, kButton, kPushButton, 0, 20, 358, 110, 30, label(19), tip(15)},
    {ID_CMB_MSGLINES, kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | kVisibleTab, 0, 20, 333, 450, 400, kNoText, tip(16)},
    {ID_STC_MSGINTERVAL, kStatic, kCaption, 0, 140, 358, 270, 17, label(14), kNoText},
    {ID_EDT_MSGINTERVAL, kEdit, kNumberEdit, 0, 415, 358, 30, 17, fixedText("0"), tip(17), kGuiFont},
    {ID_RAD_MSGRANDOM, kButton, kRadio | WS_GROUP, 0, 250, 375, 80, 17, label(20), tip(18)},
    {ID_RAD_MSGSEQUENTIAL, kButton, kRadio, 0, 340, 375, 80, 17, label(21), tip(19)},
};

constexpr ControlRow kRobotRows[] = {
    {ID_CHK_DADER, kButton, kCheckBox, 0, 10, 10, 350, 17, label(22), tip(21)},
    {ID_STC_ROBOTCAPTION, kStatic, WS_VISIBLE, 0, 10, 89, 125, 17, label(23), kNoText},
    {ID_LST_ANSWERS, kListView, LVS_SMALLICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | kVisibleTab, 0,
     10, 106, 125, 250, kNoText, fixedText("Click answer to edit"), 0, 0, 0, 0, nullptr, tip(22)},
    {ID_BTN_NEWANSWER, kButton, kPushButton, 0, 30, 67, 80, 17, label(24), fixedText("Create new answer"), 0, 0, 0, 0,
     nullptr, tip(23)},
    {ID_EDT_ANSWERNAME, kEdit, kLineEdit, 0, 10, 47, 120, 17, label(25), fixedText("New answer name"), 0, 100, 0, 0,
     nullptr, tip(24)},
    {ID_GRP_ANSWER, kButton, BS_GROUPBOX | WS_VISIBLE, 0, 145, 25, 230, 370, kNoText, kNoText},
    {ID_CHK_ANSWEROPT, kButton, kCheckBox | WS_DISABLED, 0, 155, 42, 210, 17, label(26), tip(25)},
    {ID_BTN_DELANSWER, kButton, kPushButton | WS_DISABLED, 0, 10, 361, 125, 27, label(27), tip(26)},
    {ID_STC_ROBOTCAPTION, kStatic, WS_VISIBLE, 0, 155, 64, 210, 20,
     fixedText("When PM is received from (space sep.)"), kNoText},
    {ID_EDT_TARGETIDS, kEdit, ES_MULTILINE | ES_LOWERCASE | ES_WANTRETURN | WS_VSCROLL | kVisibleTab | WS_DISABLED,
     WS_EX_CLIENTEDGE, 155, 84, 210, 60, fixedText("<Yahoo IDs here>"), fixedText("Target Yahoo IDs"), 0,
     ANSWER_TARGET_MAX},
    {ID_STC_ROBOTCAPTION, kStatic, WS_VISIBLE, 0, 155, 149, 210, 20, fixedText("answer with (can use macros)"),
     kNoText},
    {ID_EDT_ANSWERTEXT, kEdit, kAnswerEdit, WS_EX_CLIENTEDGE, 155, 169, 210, 80, kNoText, tip(27), 0,
     ANSWER_TEXT_MAX, 0, 0, MacroEditProc},
    {ID_STC_ROBOTCAPTION, kStatic, WS_VISIBLE, 0, 155, 254, 210, 20,
     fixedText("If it started with a BUZZ!!! answer with"), kNoText},
    {ID_EDT_BUZZANSWER, kEdit, kAnswerEdit, WS_EX_CLIENTEDGE, 155, 274, 210, 80, kNoText, tip(36), 0,
     ANSWER_TEXT_MAX, 0, 0, MacroEditProc},
    {ID_BTN_SAVEANSWER, kButton, kPushButton | WS_DISABLED, 0, 235, 359, 130, 25, label(28), tip(28)},
    {ID_BTN_TIPS, kButton, kPushButton, 0, 155, 359, 60, 25, fixedText("Tips"), kNoText},
    {ID_STC_ROBOTCAPTION, kStatic, WS_VISIBLE, 0, 380, 15, 100, 35, fixedText("Closed PMs from\n(dbl click and F3)"),
     kNoText},
    {ID_LST_CLOSEDPMS, kListBox, LBS_NOTIFY | WS_VSCROLL | kVisibleTab, WS_EX_CLIENTEDGE, 380, 50, 100, 350, kNoText,
     fixedText("Double click on ID and then press F3 to see what you missed out.")},
};

constexpr ControlRow kOptionsRows[] = {
    {ID_CHK_STARTUP, kButton, kCheckBox, 0, 10, 40, 400, 17, label(29), tip(29)},
    {ID_STC_WINAMPPAUSE, kStatic, kCaption, 0, 10, 121, 200, 17, label(30), kNoText},
    {ID_EDT_WINAMPPAUSE, kEdit, kLineEdit, 0, 220, 121, 200, 17, label(31), tip(30), kKeepsText, 100},
    {ID_STC_WINAMPSTOP, kStatic, kCaption, 0, 10, 148, 200, 17, label(32), kNoText},
    {ID_EDT_WINAMPSTOP, kEdit, kLineEdit, 0, 220, 148, 200, 17, label(33), tip(31), kKeepsText, 100},
    {ID_CHK_ROBBYAUTOSTART, kButton, kCheckBox, 0, 10, 175, 400, 17, label(34), tip(32)},
    {ID_CHK_ROBBYCLOSEBUZZ, kButton, kCheckBox, 0, 10, 202, 400, 17, label(49), tip(37)},
    {ID_CHK_ROBBYMINANSWERED, kButton, kCheckBox, 0, 10, 229, 400, 17, label(35), tip(33)},
    {ID_CHK_ROBBYCLOSEALL, kButton, kCheckBox, 0, 10, 256, 400, 17,
     fixedText("Close conversation windows to which the robot replied"), kNoText},
    {ID_STC_ANSWERPACE, kStatic, kCaption, 0, 10, 364, 250, 17, label(11), kNoText},
    {ID_EDT_ANSWERPACE, kEdit, kNumberEdit | ES_AUTOHSCROLL, 0, 270, 364, 45, 17, fixedText("300"), tip(3),
     kKeepsText, 5},
    {ID_CHK_CHKNVATSTART, kButton, kCheckBox, 0, 10, 283, 400, 17, label(46), tip(34)},
    {ID_STC_FORMATDATA, kStatic, kCaption, 0, 10, 310, 200, 17, label(47), kNoText},
    // Tip 35 comes back after the balloon instead.
    {ID_EDT_FORMATDATA, kEdit, kLineEdit, 0, 220, 310, 200, 17, label(48), tip(35), kKeepsText | kKeepsTip, 25},
    {ID_STC_MODULOSECONDS, kStatic, kCaption, 0, 10, 337, 250, 17, label(52), kNoText},
    {ID_EDT_MODULOSECONDS, kEdit, kNumberEdit | ES_AUTOHSCROLL, 0, 270, 337, 30, 17, label(53), tip(40), 0, 2},
    {ID_CHK_USELASTSETPS, kButton, kCheckBox, 0, 10, 67, 400, 17,
     fixedText("Use last Personal status on program launch if selected"), kNoText},
    {ID_CHK_ANIMWIN, kButton, kCheckBox, 0, 10, 94, 400, 17, fixedText("Animate window on startup/shutdown"), kNoText},
    {ID_CHK_MEDIASESSION, kButton, kCheckBox, 0, 10, 13, 250, 17,
     fixedText("Include the media session in auto-detection"), kNoText},
    // The last row of the page: the file, and what it shows when publishing stops.
    {ID_CHK_USETEXTFILE, kButton, kCheckBox, 0, 10, 382, 110, 17, fixedText("Status to file:"),
     fixedText("The status as a UTF-8 text file, replaced whole at each change, for streaming")},
    {ID_EDT_TEXTFILE, kEdit, kLineEdit, 0, 125, 382, 205, 17, kNoText, fixedText("Full path of the text file"),
     kKeepsText, kTextFilePathMax},
    {ID_STC_TEXTFILESTOPPED, kStatic, kCaption, 0, 335, 382, 60, 17, fixedText("If stopped:"), kNoText},
    {ID_EDT_TEXTFILESTOPPED, kEdit, kLineEdit, 0, 400, 382, 80, 17, kNoText,
     fixedText("What the text file shows while nothing is published (empty by default)"), kKeepsText,
     kTextFileStoppedMax},
    // Beside the media session's box: the two choices of auto-detection share the top row.
    {ID_CHK_PREFERPLAYING, kButton, kCheckBox, 0, 265, 13, 215, 17, fixedText("Prefer the player that is playing"),
     kNoText},
};

constexpr ControlRow kLogRows[] = {
    {ID_STC_LOGTITLE, kStatic, WS_VISIBLE, 0, 10, 10, 300, 17, label(36), kNoText},
    {ID_EDT_LOG, kEdit, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_VISIBLE, WS_EX_CLIENTEDGE, 0, 30, 480, 330,
     kNoText, kNoText, 0, 0xFFFFF},
    {ID_BTN_CLEARLOG, kButton, kPushButton, 0, 0, 365, 480, 30, fixedText("Clear"), kNoText},
};

// The first two characters are the prefix that picks the Yahoo! icon.
const char *const kYahooIcons[] = {
    "/n No Yahoo! Icon", "/b Busy", "/i Idle", "/w Webcam", "/m Music (headphones)", "/c Call (open talk)",
};

const char *const kMsnIcons[] = {"- MSN Icon -", "Music", "Games", "Office"};

// Index = Yahoo! standard status number.
const char *const kStandardStatuses[] = {
    "Available", "Be right back", "Busy", "Not at Home", "Not at My Desk", "Not in the Office", "On the Phone",
    "On Vacation", "Out to Lunch", "Stepped Out",
};

// Hints that follow label 7 into the sorted status box.
const char *const kStatusHints[] = {
    "Right click a status in this list to remove it!",
    "Middle click or CTRL + click on status to choose a macro.",
    "Use %msg% to show different lines of text from a file!",
    "To show a countdown use here %rD% for days, %rM% for minutes and so on",
    "/m Use /m /w /c /b /i or /n in front of status to show Y! icon",
};

const WNDPROC kPageProcs[kPageCount] = {statusPageProc, robotPageProc, optionsPageProc, logPageProc};

// The rows of each page, by page index.
struct PageRows {
    const ControlRow *rows;
    size_t count;
};
template <size_t N> constexpr PageRows rowsOf(const ControlRow (&rows)[N]) { return {rows, N}; }
constexpr PageRows kPageRows[kPageCount] = {rowsOf(kStatusRows), rowsOf(kRobotRows), rowsOf(kOptionsRows),
                                            rowsOf(kLogRows)};

const TextSource &tipAfterSwitch(const ControlRow &row) {
    return row.switchedTip.kind != TextSource::kNone ? row.switchedTip : row.tip;
}

struct Builder {
    HINSTANCE instance;
    const InterfaceTexts &texts;
    CToolTip *toolTip;
    std::vector<UniqueIcon> &icons;
    std::vector<std::pair<HWND, const char *>> *laterTips = nullptr; // tips given once the window shows
    // Set when a language switch came first: the rows take the tips it gives,
    // and a kept tip stays one of those the interface was first made with.
    const std::vector<std::string> *firstTips = nullptr;

    HWND create(HWND parent, const ControlRow &row) const;
    void createAll(HWND parent, PageRows rows) const {
        for (size_t n = 0; n < rows.count; ++n)
            create(parent, rows.rows[n]);
    }
    void setIcon(HWND control, const ControlRow &row) const;
};

void Builder::setIcon(HWND control, const ControlRow &row) const {
    UniqueIcon icon(static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(row.icon), IMAGE_ICON, row.iconSize, row.iconSize, LR_DEFAULTCOLOR)));
    if (!icon)
        return;
    UINT message = std::strcmp(row.className, kStatic) == 0 ? STM_SETIMAGE : BM_SETIMAGE;
    SendMessageA(control, message, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.get()));
    icons.push_back(std::move(icon));
}

HWND Builder::create(HWND parent, const ControlRow &row) const {
    HWND control = CreateWindowExA(row.exStyle, row.className, row.text.resolve(texts), WS_CHILD | row.style,
                                   row.x, row.y, row.w, row.h, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
    if (!control)
        return nullptr;
    if (row.icon)
        setIcon(control, row);
    if (row.flags & kGuiFont)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (row.limit) {
        UINT message = std::strcmp(row.className, kCombo) == 0 ? CB_LIMITTEXT : EM_LIMITTEXT;
        SendMessageA(control, message, row.limit, 0);
    }
    const TextSource &tipSource = firstTips ? tipAfterSwitch(row) : row.tip;
    const char *tipText = firstTips && (row.flags & kKeepsTip) && tipSource.kind == TextSource::kTip
                              ? (*firstTips)[tipSource.index].c_str()
                              : tipSource.resolve(texts);
    if (tipText) {
        HWND tool = (row.flags & kTipOnEdit) ? FindWindowExA(control, nullptr, kEdit, nullptr) : control;
        if (tool && laterTips)
            laterTips->emplace_back(tool, tipText);
        else if (tool)
            toolTip->addTool(tool, tipText);
    }
    if (row.subclass)
        subclassWindow(control, row.subclass);
    return control;
}

ControlRow messengerRow(const MessengerButton &button) {
    return {button.id, kButton, kMessengerButton, 0, button.x, button.y, 48, 32, kNoText, button.tip,
            0, 0, static_cast<WORD>(button.id), 32};
}

// Four tabs whose item data are labels 1..4: the owner-drawn tabs print them.
void insertTabs(HWND tabStrip, const InterfaceTexts &texts) {
    for (int n = 0; n < 4; ++n) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        item.lParam = reinterpret_cast<LPARAM>(texts.labels[1 + n]);
        SendMessageA(tabStrip, TCM_INSERTITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
    }
}

// The pages fill the tab strip's display area; the strip itself then shrinks
// to its row of tabs, so clicks below it reach the pages.
bool createPages(HWND mainWindow, HWND tabStrip, HINSTANCE instance, HWND pages[kPageCount]) {
    RECT area = {};
    GetClientRect(tabStrip, &area);
    SendMessageA(tabStrip, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(tabStrip, mainWindow, reinterpret_cast<POINT *>(&area), 2);
    for (int n = 0; n < kPageCount; ++n) {
        pages[n] = CreateWindowExA(WS_EX_WINDOWEDGE, kPageClass, nullptr, WS_CHILD, area.left, area.top,
                                   area.right - area.left, area.bottom - area.top, mainWindow, nullptr, instance,
                                   nullptr);
        if (!pages[n])
            return false;
    }
    RECT first = {}, last = {};
    SendMessageA(tabStrip, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageA(tabStrip, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
    // Some tab controls want a pixel or two more than the last tab's edge
    // before they drop their scroll arrows. The main window is still hidden,
    // so the arrows are judged by their own style, not by IsWindowVisible.
    int width = last.right + 1;
    SetWindowPos(tabStrip, nullptr, 0, 0, width, first.bottom, SWP_NOMOVE | SWP_NOZORDER);
    const auto showsArrows = [tabStrip] {
        HWND arrows = FindWindowExA(tabStrip, nullptr, UPDOWN_CLASSA, nullptr);
        return arrows && (GetWindowLongPtrA(arrows, GWL_STYLE) & WS_VISIBLE);
    };
    while (showsArrows() && width < last.right + 16)
        SetWindowPos(tabStrip, nullptr, 0, 0, ++width, first.bottom, SWP_NOMOVE | SWP_NOZORDER);
    for (int n = 0; n < kPageCount; ++n)
        subclassWindow(pages[n], kPageProcs[n]);
    return true;
}

template <size_t N>
void fillList(HWND combo, const char *const (&items)[N], const char *failureLog = nullptr) {
    for (const char *item : items) {
        LRESULT added = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        if (failureLog && added < 0)
            addLog(failureLog);
    }
}

void selectItem(HWND page, int id, int item) {
    SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

void prepareStatusBox(HWND statusBox, const InterfaceTexts &texts) {
    SendMessageA(statusBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts.labels[7]));
    fillList(statusBox, kStatusHints);
    SendMessageA(statusBox, CB_SETCURSEL, 0, 0);

    if (HWND edit = FindWindowExA(statusBox, nullptr, kEdit, nullptr))
        subclassWindow(edit, MacroEditProc);
    // The drop-down list gets a sizing border and room for long templates.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(statusBox, &info) || !info.hwndList)
        return;
    subclassWindow(info.hwndList, StatusListProc);
    LONG_PTR style = GetWindowLongPtrA(info.hwndList, GWL_STYLE);
    SetWindowLongPtrA(info.hwndList, GWL_STYLE, style | WS_THICKFRAME);
    SendMessageA(info.hwndList, LB_SETHORIZONTALEXTENT, 1000, 0);
}

void prepareStatusPage(HWND page, const InterfaceTexts &texts) {
    fillList(GetDlgItem(page, ID_CMB_PLAYER), kPlayerNames, "PLAYER_ERROR");
    selectItem(page, ID_CMB_PLAYER, 0);
    SendDlgItemMessageA(page, ID_CMB_PLAYER, CB_SETDROPPEDWIDTH, 200, 0);
    fillList(GetDlgItem(page, ID_CMB_YICON), kYahooIcons);
    selectItem(page, ID_CMB_YICON, 0);
    fillList(GetDlgItem(page, ID_CMB_MSNICON), kMsnIcons, "YIC_ERROR");
    selectItem(page, ID_CMB_MSNICON, 1);
    fillList(GetDlgItem(page, ID_CMB_YSTATUS), kStandardStatuses);
    selectItem(page, ID_CMB_YSTATUS, 0);
    SendDlgItemMessageA(page, ID_CMB_MSGLINES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<------ Click!"));
    selectItem(page, ID_CMB_MSGLINES, 0);
    if (HWND statusBox = GetDlgItem(page, ID_CMB_STATUS))
        prepareStatusBox(statusBox, texts);

    SendDlgItemMessageA(page, ID_RAD_AVAILABLE, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(page, ID_RAD_MSGSEQUENTIAL, BM_CLICK, 0, 0);
}

// The main window's own controls, the tab strip with the four pages, the log
// page (the log is written from the start on) and the menus.
bool buildFrame(HWND mainWindow, const Builder &builder, HWND pages[kPageCount], UniqueMenu &trayMenu) {
    const InterfaceTexts &texts = builder.texts;
    builder.createAll(mainWindow, rowsOf(kMainTopRows));
    for (const MessengerButton &button : kMessengerButtons)
        builder.create(mainWindow, messengerRow(button));
    builder.createAll(mainWindow, rowsOf(kMainBottomRows));

    HWND tabStrip = GetDlgItem(mainWindow, ID_TAB_PAGES);
    insertTabs(tabStrip, texts);
    if (!createPages(mainWindow, tabStrip, builder.instance, pages))
        return false;
    builder.createAll(pages[kLogPage], kPageRows[kLogPage]);
    attachLogEdit(GetDlgItem(pages[kLogPage], ID_EDT_LOG));

    const Menus menus = buildMenus(texts, programFolder().c_str());
    trayMenu.reset(menus.tray);
    SetMenu(mainWindow, menus.bar);
    return true;
}

InterfaceTexts textsOf(const CLanguage &language) {
    InterfaceTexts texts;
    for (int n = 0; n < CLanguage::kLabels; ++n)
        texts.labels[n] = language.label(static_cast<uint8_t>(n));
    for (int n = 0; n < CLanguage::kTips; ++n)
        texts.tips[n] = language.tip(static_cast<uint8_t>(n));
    return texts;
}

// Applies a row's language texts again: its label with SetWindowTextA, its tip
// with updateTipText. Fixed English texts stay.
void relabel(HWND parent, const ControlRow &row, const InterfaceTexts &texts, CToolTip &toolTip) {
    HWND control = row.id == kUnaddressed ? nullptr : GetDlgItem(parent, row.id);
    if (!control)
        return;
    if (row.text.kind == TextSource::kLabel && !(row.flags & kKeepsText))
        SetWindowTextA(control, row.text.resolve(texts));
    const TextSource &tipText = tipAfterSwitch(row);
    if (tipText.kind == TextSource::kTip && !(row.flags & kKeepsTip)) {
        HWND tool = (row.flags & kTipOnEdit) ? FindWindowExA(control, nullptr, kEdit, nullptr) : control;
        if (tool)
            toolTip.updateTipText(tool, tipText.resolve(texts));
    }
}

void relabelAll(HWND parent, PageRows rows, const InterfaceTexts &texts, CToolTip &toolTip) {
    for (size_t n = 0; n < rows.count; ++n)
        relabel(parent, rows.rows[n], texts, toolTip);
}

const ControlRow *findRow(int surface, int id) {
    const PageRows all[] = {rowsOf(kMainTopRows), rowsOf(kMainBottomRows)};
    const bool main = surface == kMainWindow;
    if (!main && (surface < 0 || surface >= kPageCount))
        return nullptr;
    auto search = [id](PageRows rows) -> const ControlRow * {
        for (size_t n = 0; n < rows.count; ++n)
            if (rows.rows[n].id == id)
                return &rows.rows[n];
        return nullptr;
    };
    if (!main)
        return search(kPageRows[surface]);
    for (const PageRows &rows : all)
        if (const ControlRow *row = search(rows))
            return row;
    return nullptr;
}

}  // namespace

std::string initialControlText(int surface, int id, const CLanguage &language) {
    const ControlRow *row = findRow(surface, id);
    const char *text = row ? row->text.resolve(textsOf(language)) : nullptr;
    return text ? text : "";
}

unsigned controlTextLimit(int surface, int id) {
    const ControlRow *row = findRow(surface, id);
    return row ? row->limit : 0;
}

void CMainLayout::addLaterTips(CToolTip *toolTip) {
    for (const auto &[tool, text] : laterTips_)
        toolTip->addTool(tool, text);
    laterTips_.clear();
}

bool CMainLayout::pageBuilt(int n) const {
    return n >= 0 && n < kPageCount && built_[n];
}

bool CMainLayout::buildPage(int n, HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND page) {
    if (pageBuilt(n) || !page || (n == kStatusPage && !framed_))
        return false;
    const InterfaceTexts texts = textsOf(*language);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
    const Builder builder{instance, texts, toolTip, icons_, n == kStatusPage && tipsLater_ ? &laterTips_ : nullptr,
                          relabelled_ ? &firstTips_ : nullptr};
    builder.createAll(page, kPageRows[n]);
    if (n == kStatusPage)
        prepareStatusPage(page, texts);
    built_[n] = true;
    // Every control now has its texts: the labels can go.
    if (pageBuilt(kStatusPage) && pageBuilt(kRobotPage) && pageBuilt(kOptionsPage))
        language->releaseLabels();
    return true;
}

void CMainLayout::createFrame(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[kPageCount],
                              bool tipsLater) {
    const InterfaceTexts texts = textsOf(*language);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(mainWindow, GWLP_HINSTANCE));
    firstTips_.assign(std::begin(texts.tips), std::end(texts.tips));
    tipsLater_ = tipsLater;
    const Builder builder{instance, texts, toolTip, icons_, tipsLater ? &laterTips_ : nullptr};
    framed_ = buildFrame(mainWindow, builder, pages, trayMenu_);
    built_[kLogPage] = framed_;
    SetPropA(GetDlgItem(mainWindow, ID_TAB_PAGES), kLayoutProperty, this);
}

void CMainLayout::createInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[kPageCount],
                                  bool tipsLater) {
    createFrame(mainWindow, language, toolTip, pages, tipsLater);
    buildPage(kStatusPage, mainWindow, language, toolTip, pages[kStatusPage]);
}

void CMainLayout::relabelInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[kPageCount]) {
    const InterfaceTexts texts = textsOf(*language);
    relabelAll(mainWindow, rowsOf(kMainTopRows), texts, *toolTip);
    for (const MessengerButton &button : kMessengerButtons)
        relabel(mainWindow, messengerRow(button), texts, *toolTip);

    // The owner-drawn tabs print their item data: hand them the new captions
    // before the table lets go of the old ones.
    HWND tabStrip = GetDlgItem(mainWindow, ID_TAB_PAGES);
    for (int n = 0; n < kPageCount; ++n) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        item.lParam = reinterpret_cast<LPARAM>(texts.labels[1 + n]);
        SendMessageA(tabStrip, TCM_SETITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
    }
    InvalidateRect(mainWindow, nullptr, FALSE);

    for (int n = 0; n < kPageCount; ++n)
        relabelAll(pages[n], kPageRows[n], texts, *toolTip);

    relabelMenus(GetMenu(mainWindow), trayMenu_.get(), texts);
    DrawMenuBar(mainWindow);
    relabelled_ = true;
    if (pageBuilt(kRobotPage) && pageBuilt(kOptionsPage))
        language->releaseLabels();
}

void CMainLayout::releaseTrayMenu() {
    if (!trayMenu_)
        return;
    for (int n = 0; n < kTraySharedPopups; ++n)
        RemoveMenu(trayMenu_.get(), 0, MF_BYPOSITION);
    trayMenu_.reset();
}
