// The interface built by CMainLayout, checked against the layout numbers
// written out here once more, independently of the program's own tables.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "screen.h"
#include "test_paths.h"
#include "ui/control_ids.h"
#include "win/menu_items.h"
#include "base/activity_log.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/menus.h"
#include "ui/pages.h"
#include "ui/status_bar.h"
#include "ui/subclass.h"
#include "ui/tooltip.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- The test language -------------------------------------------------

#define TEST_LANGUAGE_DIR QUORVEL_TEST_DATA_DIR "\\interface"

// The expected texts, read from the test language file on their own, apart
// from CLanguage.
struct TestLanguage {
    std::vector<std::string> labels, tips;

    // Reads the strings of a ".lng" file: comment lines start with ';', each
    // string ends at a ';' and the rest of its line is dropped.
    bool load(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string file = bytes.str();
        file.erase(std::remove(file.begin(), file.end(), '\r'), file.end());
        size_t at = 0;
        auto skipComments = [&] {
            while (at < file.size() && (file[at] == ';' || file[at] == '\n')) {
                size_t end = file.find('\n', at);
                at = end == std::string::npos ? file.size() : end + 1;
            }
        };
        skipComments();
        if (file.compare(at, 16, "1.18\n15 54 41 2\n") != 0)
            return false;
        at += 16;
        std::vector<std::string> strings;
        while (strings.size() < 15 + 54 + 41 + 4) {
            skipComments();
            size_t end = file.find(';', at);
            if (end == std::string::npos)
                return false;
            strings.push_back(file.substr(at, end - at));
            size_t lineEnd = file.find('\n', end);
            at = lineEnd == std::string::npos ? file.size() : lineEnd + 1;
        }
        labels.assign(strings.begin() + 15, strings.begin() + 15 + 54);
        tips.assign(strings.begin() + 15 + 54, strings.begin() + 15 + 54 + 41);
        return true;
    }
};

TestLanguage &language() {
    static TestLanguage lang;
    static bool loaded = lang.load(TEST_LANGUAGE_DIR "\\english.lng");
    EXPECT_TRUE(loaded);
    return lang;
}

// ---- A main window like the program's -----------------------------------

const char kTestClass[] = "QuorvelInterfaceTest";

// Paints what the skin code will paint later, so screenshots show the tabs.
void drawItem(const DRAWITEMSTRUCT *item) {
    if (item->CtlType == ODT_TAB) {
        RECT r = item->rcItem;
        r.top += 3;
        SetBkMode(item->hDC, TRANSPARENT);
        DrawTextA(item->hDC, reinterpret_cast<const char *>(item->itemData), -1, &r, DT_CENTER);
    } else if (item->CtlID == 111) {
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, RGB(0, 0, 160));
        TextOutA(item->hDC, 0, 0, "Quorvel help...", 15);
    }
}

LRESULT CALLBACK testMainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DRAWITEM) {
        drawItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

void registerTestClass() {
    static bool registered = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = testMainProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);  // what the default skin sets
        wc.lpszClassName = kTestClass;
        return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
}

// What each window was created with, before a control adjusts its own style.
struct Creation {
    DWORD style, exStyle;
    int x, y, w, h;
};
std::map<HWND, Creation> creations;

LRESULT CALLBACK recordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA *cs = reinterpret_cast<CBT_CREATEWNDA *>(lParam)->lpcs;
        creations[reinterpret_cast<HWND>(wParam)] = {static_cast<DWORD>(cs->style), cs->dwExStyle, cs->x, cs->y,
                                                     cs->cx, cs->cy};
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Ui {
    HWND main = nullptr;
    HWND pages[4] = {};
    CLanguage language;
    std::unique_ptr<CToolTip> toolTip;
    CMainLayout layout;
    HMENU trayMenu = nullptr;

    // pagesOnShow: the robot and options pages are left as a start leaves them.
    explicit Ui(bool pagesOnShow = false) {
        registerTestClass();
        main = CreateWindowExA(0, kTestClass, "Quorvel 1.51", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 20, 20, 600,
                               540, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_TRUE(language.loadLanguage(TEST_LANGUAGE_DIR, "english"));
        toolTip = std::make_unique<CToolTip>(main);
        HHOOK hook = SetWindowsHookExA(WH_CBT, recordCreation, nullptr, GetCurrentThreadId());
        layout.createInterface(main, &language, toolTip.get(), pages);
        if (!pagesOnShow)
            for (int n : {1, 2})
                layout.buildPage(n, main, &language, toolTip.get(), pages[n]);
        UnhookWindowsHookEx(hook);
        trayMenu = layout.trayMenu();
    }
    ~Ui() {
        toolTip.reset();
        layout.releaseTrayMenu(); // as the program does before its window goes
        DestroyWindow(main);
        attachLogEdit(nullptr);
    }
};

// ---- Expected layout ----------------------------------------------------

struct Text {
    enum Kind { kNone, kFixed, kLabel, kTip, kUnchecked } kind;
    const char *fixed;
    int n;
};
constexpr Text kEmpty{Text::kNone, nullptr, 0};
constexpr Text kAnyText{Text::kUnchecked, nullptr, 0};
constexpr Text lit(const char *s) { return {Text::kFixed, s, 0}; }
constexpr Text lbl(int n) { return {Text::kLabel, nullptr, n}; }
constexpr Text tp(int n) { return {Text::kTip, nullptr, n}; }

std::string textOf(const Text &t) {
    switch (t.kind) {
    case Text::kFixed: return t.fixed;
    case Text::kLabel: return language().labels[t.n];
    case Text::kTip: return language().tips[t.n];
    default: return "";
    }
}

constexpr int kMain = -1;

struct Expected {
    int parent;  // kMain or the page index
    int id;
    const char *cls;
    DWORD style;  // besides WS_CHILD; WS_VISIBLE and WS_DISABLED are compared exactly
    DWORD exStyle;
    int x, y, w, h;
    Text text;
    Text tip;
    bool guiFont;
};

constexpr DWORD V = WS_VISIBLE, T = WS_TABSTOP, D = WS_DISABLED;

const Expected kExpected[] = {
    // Main window, in creation order.
    {kMain, 0, "Static", SS_ICON | V, 0, 18, 18, 64, 64, kEmpty, kEmpty, false},
    {kMain, ID_CHK_KEEPONTOP, "Button", BS_AUTOCHECKBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | T | V, 0, 100, 10, 150, 17, lbl(0),
     tp(2), false},
    {kMain, ID_CHK_USEYM, "Button", BS_AUTOCHECKBOX | BS_ICON | T | V, 0, 25, 100, 48, 32, kEmpty, tp(38), false},
    {kMain, ID_CHK_USEMSN, "Button", BS_AUTOCHECKBOX | BS_ICON | T | V, 0, 25, 196, 48, 32, kEmpty, lit("MSN Messenger"), false},
    {kMain, ID_CHK_USEGT, "Button", BS_AUTOCHECKBOX | BS_ICON | T | V, 0, 25, 148, 48, 32, kEmpty, tp(39), false},
    {kMain, ID_CHK_USETRILLIAN, "Button", BS_AUTOCHECKBOX | BS_ICON | T | V, 0, 25, 244, 48, 32, kEmpty, lit("Trillian"), false},
    {kMain, ID_CHK_USESKYPE, "Button", BS_AUTOCHECKBOX | BS_ICON | T | V, 0, 25, 292, 48, 32, kEmpty, lit("Skype"), false},
    {kMain, ID_STC_HELPLINK, "Static", SS_OWNERDRAW | SS_NOTIFY | T | V, 0, 485, 10, 100, 17, kEmpty, kEmpty, false},
    {kMain, ID_TAB_PAGES, "SysTabControl32", TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH | TCS_HOTTRACK | T | V, 0, 100, 35, 500, 430,
     kEmpty, kEmpty, false},

    // Status page.
    {0, ID_RAD_SETPS, "Button", BS_AUTORADIOBUTTON | WS_GROUP | T | V, 0, 10, 10, 150, 17, lbl(5), tp(4), false},
    {0, ID_RAD_STANDARD, "Button", BS_AUTORADIOBUTTON | T | V, 0, 10, 169, 110, 17, lbl(6), tp(5), false},
    {0, ID_RAD_AVAILABLE, "Button", BS_AUTORADIOBUTTON | T | V, 0, 10, 196, 150, 17, lbl(8), tp(7), false},
    {0, ID_STC_RUNSTATE, "Static", SS_OWNERDRAW, 0, 170, 10, 100, 17, kEmpty, kEmpty, false},
    {0, ID_BTN_SAVESTATUS, "Button", BS_PUSHBUTTON | T | V, 0, 370, 10, 90, 17, lbl(15), tp(11), false},
    {0, ID_CMB_STATUS, "ComboBox",
     CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | CBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_HSCROLL | T | V,
     0, 10, 32, 460, 200, kAnyText, tp(1), true},
    {0, ID_BTN_OK, "Button", BS_DEFPUSHBUTTON | T, 0, 370, 54, 90, 20, lit("Ok"), tp(8), false},
    {0, ID_CHK_PLUGIN00, "Button", BS_AUTOCHECKBOX | T | V, 0, 250, 10, 80, 20, lit("Velunta"), kEmpty, true},
    {0, ID_CHK_LIVEEDIT, "Button", BS_AUTOCHECKBOX | T, 0, 25, 54, 270, 17, lbl(9), tp(9), false},
    {0, ID_GRP_PLAYER, "Button", BS_GROUPBOX | BS_CENTER | V, 0, 250, 169, 230, 50, lbl(10), kEmpty, false},
    {0, ID_CMB_PLAYER, "ComboBox", CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | T | V, 0, 260, 189, 120, 225, kAnyText,
     tp(0), false},
    {0, ID_CHK_AUTODETECT, "Button", BS_AUTOCHECKBOX | T | V, 0, 385, 189, 90, 17, lit("auto-detect"), kEmpty, true},
    {0, ID_CMB_YICON, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | T | D, 0, 50, 79, 160, 120, kAnyText, kEmpty, false},
    {0, ID_CMB_MSNICON, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | T | D, 0, 250, 79, 160, 120, kAnyText, kEmpty, false},
    {0, ID_CHK_NOPLAYER, "Button", BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | T, 0, 1, 110, 155, 17, lit("but IF no player THEN"),
     kEmpty, false},
    {0, ID_EDT_NOPLAYER, "Edit", ES_AUTOHSCROLL | T | D, WS_EX_CLIENTEDGE, 160, 110, 310, 17, lit("<no player open status>"), kEmpty,
     false},
    {0, ID_CHK_ZEROTIME, "Button", BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | T, 0, 1, 140, 155, 17,
     lit("but IF counter = 0 THEN"), kEmpty, false},
    {0, ID_EDT_TIMEUP, "Edit", ES_AUTOHSCROLL | T | D, WS_EX_CLIENTEDGE, 160, 140, 310, 17, lit("<time has elapsed status>"),
     kEmpty, false},
    {0, ID_STC_STATUSPANEL, "Static", SS_OWNERDRAW | SS_NOTIFY | WS_CLIPSIBLINGS, 0, 0, 0, 480, 164, kEmpty,
     lit("Doubleclick to change color"), false},
    {0, ID_CMB_YSTATUS, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | T | V, 0, 130, 169, 110, 200, kAnyText, tp(6), false},
    {0, 0, "Button", BS_GROUPBOX | V, 0, 10, 223, 470, 80, lit("Count down/up - use as macros in status"), kEmpty,
     false},
    {0, ID_STC_TARGETDATE, "Static", SS_RIGHT | V, 0, 290, 233, 160, 17, lit("Source / target date"), kEmpty, false},
    {0, ID_BTN_SETTARGET, "Button", BS_PUSHBUTTON | T | V, 0, 340, 273, 60, 20, lbl(18), tp(14), false},
    {0, ID_BTN_FROMZERO, "Button", BS_PUSHBUTTON | T | V, 0, 170, 273, 100, 20, lit("Start from 0"), kEmpty, false},
    {0, ID_EDT_CDDAYS, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 20, 253, 30, 17, lit("days"), kEmpty, true},
    {0, ID_EDT_CDHOURS, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 55, 253, 30, 17, lit("hours"), kEmpty, true},
    {0, ID_EDT_CDMINS, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 90, 253, 30, 17, lit("mins"), kEmpty, true},
    {0, ID_BTN_SETDURATION, "Button", BS_PUSHBUTTON | T | V, 0, 50, 273, 60, 20, lbl(18), tp(14), false},
    {0, ID_EDT_TGYEAR, "Edit", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 290, 253, 30, 17, lit("year"), kEmpty, true},
    {0, ID_EDT_TGMONTH, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 325, 253, 30, 17, lit("mnth"), kEmpty, true},
    {0, ID_EDT_TGDAY, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 360, 253, 30, 17, lit("day"), kEmpty, true},
    {0, ID_EDT_TGHOUR, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 395, 253, 30, 17, lit("hour"), kEmpty, true},
    {0, ID_EDT_TGMIN, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 430, 253, 30, 17, lit("min"), kEmpty, true},
    {0, ID_CHK_COUNTUP, "Button", BS_AUTOCHECKBOX | T | V, 0, 180, 243, 70, 17, lit("Count UP"), kEmpty, true},
    {0, 0, "Button", BS_GROUPBOX | V, 0, 10, 308, 470, 90, lit("%msg%"), kEmpty, false},
    {0, ID_BTN_MSGFILE, "Button", BS_PUSHBUTTON | T | V, 0, 20, 358, 110, 30, lbl(19), tp(15), false},
    {0, ID_CMB_MSGLINES, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | T | V, 0, 20, 333, 450, 400, kAnyText, tp(16), false},
    {0, ID_STC_MSGINTERVAL, "Static", SS_RIGHT | V, 0, 140, 358, 270, 17, lbl(14), kEmpty, false},
    {0, ID_EDT_MSGINTERVAL, "Edit", ES_NUMBER | WS_BORDER | T | V, 0, 415, 358, 30, 17, lit("0"), tp(17), true},
    {0, ID_RAD_MSGRANDOM, "Button", BS_AUTORADIOBUTTON | WS_GROUP | T | V, 0, 250, 375, 80, 17, lbl(20), tp(18), false},
    {0, ID_RAD_MSGSEQUENTIAL, "Button", BS_AUTORADIOBUTTON | T | V, 0, 340, 375, 80, 17, lbl(21), tp(19), false},

    // Robot page.
    {1, ID_CHK_DADER, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 10, 350, 17, lbl(22), tp(21), false},
    {1, ID_STC_ROBOTCAPTION, "Static", SS_LEFT | V, 0, 10, 89, 125, 17, lbl(23), kEmpty, false},
    {1, ID_LST_ANSWERS, "SysListView32", LVS_SMALLICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | T | V, 0, 10, 106, 125,
     250, kEmpty, lit("Click answer to edit"), false},
    {1, ID_BTN_NEWANSWER, "Button", BS_PUSHBUTTON | T | V, 0, 30, 67, 80, 17, lbl(24), lit("Create new answer"), false},
    {1, ID_EDT_ANSWERNAME, "Edit", ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 10, 47, 120, 17, lbl(25), lit("New answer name"), false},
    {1, ID_GRP_ANSWER, "Button", BS_GROUPBOX | V, 0, 145, 25, 230, 370, kEmpty, kEmpty, false},
    {1, ID_CHK_ANSWEROPT, "Button", BS_AUTOCHECKBOX | T | V | D, 0, 155, 42, 210, 17, lbl(26), tp(25), false},
    {1, ID_BTN_DELANSWER, "Button", BS_PUSHBUTTON | T | V | D, 0, 10, 361, 125, 27, lbl(27), tp(26), false},
    {1, ID_STC_ROBOTCAPTION, "Static", SS_LEFT | V, 0, 155, 64, 210, 20, lit("When PM is received from (space sep.)"), kEmpty, false},
    // Created with "<Yahoo IDs here>", which ES_LOWERCASE lowers.
    {1, ID_EDT_TARGETIDS, "Edit", ES_MULTILINE | ES_LOWERCASE | ES_WANTRETURN | WS_VSCROLL | T | V | D, WS_EX_CLIENTEDGE, 155, 84,
     210, 60, lit("<yahoo ids here>"), lit("Target Yahoo IDs"), false},
    {1, ID_STC_ROBOTCAPTION, "Static", SS_LEFT | V, 0, 155, 149, 210, 20, lit("answer with (can use macros)"), kEmpty, false},
    {1, ID_EDT_ANSWERTEXT, "Edit", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | T | V | D, WS_EX_CLIENTEDGE, 155, 169, 210, 80, kEmpty,
     tp(27), false},
    {1, ID_STC_ROBOTCAPTION, "Static", SS_LEFT | V, 0, 155, 254, 210, 20, lit("If it started with a BUZZ!!! answer with"), kEmpty,
     false},
    {1, ID_EDT_BUZZANSWER, "Edit", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | T | V | D, WS_EX_CLIENTEDGE, 155, 274, 210, 80,
     kEmpty, tp(36), false},
    {1, ID_BTN_SAVEANSWER, "Button", BS_PUSHBUTTON | T | V | D, 0, 235, 359, 130, 25, lbl(28), tp(28), false},
    {1, ID_BTN_TIPS, "Button", BS_PUSHBUTTON | T | V, 0, 155, 359, 60, 25, lit("Tips"), kEmpty, false},
    {1, ID_STC_ROBOTCAPTION, "Static", SS_LEFT | V, 0, 380, 15, 100, 35, lit("Closed PMs from\n(dbl click and F3)"), kEmpty, false},
    {1, ID_LST_CLOSEDPMS, "ListBox", LBS_NOTIFY | WS_VSCROLL | T | V, WS_EX_CLIENTEDGE, 380, 50, 100, 350, kEmpty,
     lit("Double click on ID and then press F3 to see what you missed out."), false},

    // Options page.
    {2, ID_CHK_STARTUP, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 40, 400, 17, lbl(29), tp(29), false},
    {2, ID_STC_WINAMPPAUSE, "Static", SS_RIGHT | V, 0, 10, 121, 200, 17, lbl(30), kEmpty, false},
    {2, ID_EDT_WINAMPPAUSE, "Edit", ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 220, 121, 200, 17, lbl(31), tp(30), false},
    {2, ID_STC_WINAMPSTOP, "Static", SS_RIGHT | V, 0, 10, 148, 200, 17, lbl(32), kEmpty, false},
    {2, ID_EDT_WINAMPSTOP, "Edit", ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 220, 148, 200, 17, lbl(33), tp(31), false},
    {2, ID_CHK_ROBBYAUTOSTART, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 175, 400, 17, lbl(34), tp(32), false},
    {2, ID_CHK_ROBBYCLOSEBUZZ, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 202, 400, 17, lbl(49), tp(37), false},
    {2, ID_CHK_ROBBYMINANSWERED, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 229, 400, 17, lbl(35), tp(33), false},
    {2, ID_CHK_ROBBYCLOSEALL, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 256, 400, 17,
     lit("Close conversation windows to which the robot replied"), kEmpty, false},
    {2, ID_STC_ANSWERPACE, "Static", SS_RIGHT | V, 0, 10, 364, 250, 17, lbl(11), kEmpty, false},
    {2, ID_EDT_ANSWERPACE, "Edit", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 270, 364, 45, 17, lit("300"), tp(3), false},
    {2, ID_CHK_CHKNVATSTART, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 283, 400, 17, lbl(46), tp(34), false},
    {2, ID_STC_FORMATDATA, "Static", SS_RIGHT | V, 0, 10, 310, 200, 17, lbl(47), kEmpty, false},
    {2, ID_EDT_FORMATDATA, "Edit", ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 220, 310, 200, 17, lbl(48), tp(35), false},
    {2, ID_STC_MODULOSECONDS, "Static", SS_RIGHT | V, 0, 10, 337, 250, 17, lbl(52), kEmpty, false},
    {2, ID_EDT_MODULOSECONDS, "Edit", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 270, 337, 30, 17, lbl(53), tp(40), false},
    {2, ID_CHK_USELASTSETPS, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 67, 400, 17,
     lit("Use last Personal status on program launch if selected"), kEmpty, false},
    {2, ID_CHK_ANIMWIN, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 94, 400, 17, lit("Animate window on startup/shutdown"), kEmpty,
     false},
    {2, ID_CHK_MEDIASESSION, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 13, 250, 17,
     lit("Include the media session in auto-detection"), kEmpty, false},
    {2, ID_CHK_USETEXTFILE, "Button", BS_AUTOCHECKBOX | T | V, 0, 10, 382, 110, 17, lit("Status to file:"),
     lit("The status as a UTF-8 text file, replaced whole at each change, for streaming"), false},
    {2, ID_EDT_TEXTFILE, "Edit", ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 125, 382, 205, 17, kEmpty,
     lit("Full path of the text file"), false},
    {2, ID_STC_TEXTFILESTOPPED, "Static", SS_RIGHT | V, 0, 335, 382, 60, 17, lit("If stopped:"), kEmpty, false},
    {2, ID_EDT_TEXTFILESTOPPED, "Edit", ES_AUTOHSCROLL | WS_BORDER | T | V, 0, 400, 382, 80, 17, kEmpty,
     lit("What the text file shows while nothing is published (empty by default)"), false},
    {2, ID_CHK_PREFERPLAYING, "Button", BS_AUTOCHECKBOX | T | V, 0, 265, 13, 215, 17,
     lit("Prefer the player that is playing"), kEmpty, false},

    // Log page.
    {3, ID_STC_LOGTITLE, "Static", SS_LEFT | V, 0, 10, 10, 300, 17, lbl(36), kEmpty, false},
    {3, ID_EDT_LOG, "Edit", ES_MULTILINE | ES_READONLY | WS_VSCROLL | V, WS_EX_CLIENTEDGE, 0, 30, 480, 330, kEmpty, kEmpty,
     false},
    {3, ID_BTN_CLEARLOG, "Button", BS_PUSHBUTTON | T | V, 0, 0, 365, 480, 30, lit("Clear"), kEmpty, false},
};

// Text limits, by page and id.
struct Limit {
    int parent, id;
    unsigned limit;
};
const Limit kLimits[] = {
    {0, 33, 260}, {0, 5, 250}, {0, 6, 250}, {1, 4, 100}, {1, 7, 699}, {1, 10, 699}, {1, 12, 399},
    {2, 3, 100},  {2, 4, 100}, {2, 9, 25},  {2, 11, 2},  {3, 2, 0xFFFFF},
};

std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::string classOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string windowText(HWND window) {
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

RECT rectIn(HWND window, HWND parent) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// The tool text the tooltip window holds for a control, or nothing.
bool toolText(HWND tipWindow, HWND control, std::string *text) {
    char buffer[512] = "";
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = buffer;
    if (!SendMessageA(tipWindow, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
        return false;
    EXPECT_EQ(info.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), UINT(TTF_IDISHWND | TTF_SUBCLASS));
    *text = buffer;
    return true;
}



std::string folderOfExe() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    *std::strrchr(path, '\\') = '\0';
    return path;
}

// ---- Tests on one interface built once ----------------------------------

class InterfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui = new Ui; }
    static void TearDownTestSuite() {
        delete ui;
        ui = nullptr;
    }
    static HWND parentOf(int parent) { return parent == kMain ? ui->main : ui->pages[parent]; }
    static HWND control(int parent, int id) { return GetDlgItem(parentOf(parent), id); }
    static Ui *ui;
};
Ui *InterfaceTest::ui = nullptr;

TEST_F(InterfaceTest, BuildsEveryPage) {
    for (HWND page : ui->pages) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(classOf(page), "#32770");
        EXPECT_EQ(GetParent(page), ui->main);
        EXPECT_FALSE(GetWindowLongPtrA(page, GWL_STYLE) & WS_VISIBLE);
        // (WS_EX_WINDOWEDGE is asked for, but the system keeps it only on framed windows.)
        ASSERT_EQ(creations.count(page), 1u);
        EXPECT_EQ(creations[page].style, DWORD(WS_CHILD));
    }
    const WNDPROC procs[4] = {statusPageProc, robotPageProc, optionsPageProc, logPageProc};
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(ui->pages[n], GWLP_WNDPROC)), procs[n]) << n;
}

TEST_F(InterfaceTest, LabelsReleasedOnceApplied) {
    // Only the tab captions are still held by the language table.
    for (int n = 0; n < 54; ++n) {
        std::string held = ui->language.label(static_cast<uint8_t>(n));
        EXPECT_EQ(held, n >= 1 && n <= 4 ? language().labels[n] : "") << n;
    }
    EXPECT_EQ(std::string(ui->language.tip(2)), language().tips[2]);
}

TEST(InterfaceOnShow, TheRobotAndOptionsPagesGetTheirControlsOnceWhenBuilt) {
    Ui ui(true);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(ui.layout.pageBuilt(n), n == 0 || n == 3) << n;
    EXPECT_EQ(GetWindow(ui.pages[1], GW_CHILD), nullptr);
    EXPECT_EQ(GetWindow(ui.pages[2], GW_CHILD), nullptr);
    // The labels the two pages are made with are still held.
    EXPECT_EQ(std::string(ui.language.label(31)), language().labels[31]);
    EXPECT_EQ(std::string(ui.language.label(22)), language().labels[22]);

    EXPECT_TRUE(ui.layout.buildPage(2, ui.main, &ui.language, ui.toolTip.get(), ui.pages[2]));
    EXPECT_EQ(windowText(GetDlgItem(ui.pages[2], 3)), language().labels[31]);
    const size_t made = childrenOf(ui.pages[2]).size();
    EXPECT_FALSE(ui.layout.buildPage(2, ui.main, &ui.language, ui.toolTip.get(), ui.pages[2]));
    EXPECT_EQ(childrenOf(ui.pages[2]).size(), made);
    EXPECT_EQ(std::string(ui.language.label(22)), language().labels[22]);

    EXPECT_TRUE(ui.layout.buildPage(1, ui.main, &ui.language, ui.toolTip.get(), ui.pages[1]));
    EXPECT_EQ(windowText(GetDlgItem(ui.pages[1], 1)), language().labels[22]);
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(ui.layout.pageBuilt(n)) << n;
    EXPECT_EQ(std::string(ui.language.label(22)), "") << "released once every page is built";
}

// What a surface shows: each control's id, class, style, place, text and, for
// a combo box, its items and selection.
std::vector<std::string> shownBy(HWND parent) {
    std::vector<std::string> shown;
    for (HWND c : childrenOf(parent)) {
        const RECT r = rectIn(c, parent);
        std::ostringstream line;
        line << GetDlgCtrlID(c) << ' ' << classOf(c) << ' ' << std::hex << GetWindowLongA(c, GWL_STYLE) << std::dec
             << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " '" << windowText(c) << "'";
        if (classOf(c) == "ComboBox")
            line << " items " << SendMessageA(c, CB_GETCOUNT, 0, 0) << " at " << SendMessageA(c, CB_GETCURSEL, 0, 0);
        shown.push_back(line.str());
    }
    return shown;
}

// A start's order: the frame with no tooltip yet, then the status page, then
// the tips; the interface is the one createInterface builds in one go.
TEST(InterfaceOnShow, TheFrameThenTheStatusPageMakeTheWholeInterface) {
    Ui whole(true);
    HWND main = CreateWindowExA(0, kTestClass, "Quorvel 1.51", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 20, 20, 600,
                                540, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    CLanguage language;
    ASSERT_TRUE(language.loadLanguage(TEST_LANGUAGE_DIR, "english"));
    CMainLayout layout;
    HWND pages[4] = {};
    layout.createFrame(main, &language, nullptr, pages, true);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(layout.pageBuilt(n), n == 3) << n;
    EXPECT_EQ(GetWindow(pages[0], GW_CHILD), nullptr) << "the status page waits";
    EXPECT_NE(GetMenu(main), nullptr);
    EXPECT_EQ(shownBy(main), shownBy(whole.main));
    EXPECT_EQ(shownBy(pages[3]), shownBy(whole.pages[3]));

    auto toolTip = std::make_unique<CToolTip>(main);
    EXPECT_TRUE(layout.buildPage(0, main, &language, toolTip.get(), pages[0]));
    EXPECT_FALSE(layout.buildPage(0, main, &language, toolTip.get(), pages[0]));
    EXPECT_EQ(shownBy(pages[0]), shownBy(whole.pages[0]));
    EXPECT_EQ(SendMessageA(toolTip->window(), TTM_GETTOOLCOUNT, 0, 0), 0) << "no tip before the window shows";
    layout.addLaterTips(toolTip.get());
    EXPECT_EQ(SendMessageA(toolTip->window(), TTM_GETTOOLCOUNT, 0, 0),
              SendMessageA(whole.toolTip->window(), TTM_GETTOOLCOUNT, 0, 0));

    toolTip.reset();
    layout.releaseTrayMenu();
    DestroyWindow(main);
}

TEST_F(InterfaceTest, ControlsInCreationOrderWithClassStyleAndGeometry) {
    for (int parent = kMain; parent < 4; ++parent) {
        std::vector<HWND> children = childrenOf(parentOf(parent));
        if (parent == kMain) {
            // The pages follow the main window's own controls.
            ASSERT_GE(children.size(), 4u);
            EXPECT_TRUE(std::equal(ui->pages, ui->pages + 4, children.end() - 4));
            children.resize(children.size() - 4);
        }
        size_t k = 0;
        for (const Expected &e : kExpected) {
            if (e.parent != parent)
                continue;
            SCOPED_TRACE(testing::Message() << "page " << parent << " id " << e.id << " row " << k);
            ASSERT_LT(k, children.size());
            HWND c = children[k++];
            EXPECT_EQ(GetDlgCtrlID(c), e.id);
            EXPECT_EQ(classOf(c), e.cls);

            // Created exactly as listed...
            ASSERT_EQ(creations.count(c), 1u);
            const Creation &made = creations[c];
            EXPECT_EQ(made.style, e.style | WS_CHILD);
            EXPECT_EQ(made.exStyle, e.exStyle);
            EXPECT_EQ(made.x, e.x);
            EXPECT_EQ(made.y, e.y);
            EXPECT_EQ(made.w, e.w);
            EXPECT_EQ(made.h, e.h);

            // ...and still in place, shown or hidden, enabled or not.
            DWORD style = static_cast<DWORD>(GetWindowLongPtrA(c, GWL_STYLE));
            EXPECT_EQ(style & (WS_VISIBLE | WS_DISABLED), e.style & (WS_VISIBLE | WS_DISABLED));
            RECT r = rectIn(c, parentOf(parent));
            EXPECT_EQ(r.left, e.x);
            EXPECT_EQ(r.top, e.y);
            if (e.text.kind != Text::kUnchecked) {
                EXPECT_EQ(windowText(c), textOf(e.text));
            }
        }
        EXPECT_EQ(k, children.size()) << "more controls than expected on page " << parent;
    }
}

TEST_F(InterfaceTest, TooltipsOnTheirControls) {
    HWND tipWindow = ui->toolTip->window();
    int tools = 0;
    for (const Expected &e : kExpected) {
        SCOPED_TRACE(testing::Message() << "page " << e.parent << " id " << e.id);
        HWND c = control(e.parent, e.id);
        if (e.id == 300 || e.id == 0)
            continue;  // shared ids, and none of them has a tip
        HWND tool = e.id == 33 && e.parent == 0 ? FindWindowExA(c, nullptr, "Edit", nullptr) : c;
        std::string text;
        bool has = toolText(tipWindow, tool, &text);
        EXPECT_EQ(has, e.tip.kind != Text::kNone);
        if (has) {
            EXPECT_EQ(text, textOf(e.tip));
            ++tools;
        }
    }
    EXPECT_EQ(SendMessageA(tipWindow, TTM_GETTOOLCOUNT, 0, 0), tools);
}

TEST_F(InterfaceTest, GuiFontOnlyWhereAsked) {
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    for (const Expected &e : kExpected) {
        if (e.id == 300 || e.id == 0)
            continue;
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(control(e.parent, e.id), WM_GETFONT, 0, 0));
        EXPECT_EQ(font == gui, e.guiFont) << "page " << e.parent << " id " << e.id;
    }
}

TEST_F(InterfaceTest, TextLimits) {
    for (const Limit &l : kLimits) {
        HWND c = control(l.parent, l.id);
        if (classOf(c) == "ComboBox")
            c = FindWindowExA(c, nullptr, "Edit", nullptr);
        EXPECT_EQ(SendMessageA(c, EM_GETLIMITTEXT, 0, 0), LRESULT(l.limit)) << "page " << l.parent << " id " << l.id;
    }
}

TEST_F(InterfaceTest, IconsOnLogoAndMessengerButtons) {
    auto iconSize = [](HANDLE icon) {
        ICONINFO info = {};
        if (!icon || !GetIconInfo(static_cast<HICON>(icon), &info))
            return SIZE{0, 0};
        BITMAP bm = {};
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        SIZE s = {bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return s;
    };
    HWND logo = childrenOf(ui->main)[0];
    SIZE s = iconSize(reinterpret_cast<HANDLE>(SendMessageA(logo, STM_GETIMAGE, IMAGE_ICON, 0)));
    EXPECT_EQ(s.cx, 64);
    EXPECT_EQ(s.cy, 64);
    for (int id = 113; id <= 117; ++id) {
        s = iconSize(reinterpret_cast<HANDLE>(SendDlgItemMessageA(ui->main, id, BM_GETIMAGE, IMAGE_ICON, 0)));
        EXPECT_EQ(s.cx, 32) << id;
        EXPECT_EQ(s.cy, 32) << id;
    }
}

TEST_F(InterfaceTest, HelpLinkIsSubclassed) {
    HWND link = control(kMain, 111);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(link, GWLP_WNDPROC)), HelpLinkProc);
    LONG_PTR previous = GetWindowLongPtrA(link, GWLP_USERDATA);
    EXPECT_NE(previous, 0);
    EXPECT_NE(previous, reinterpret_cast<LONG_PTR>(HelpLinkProc));

    // Messages it does not handle reach the static control.
    SetWindowTextA(link, "x");
    EXPECT_EQ(windowText(link), "x");
    SetWindowTextA(link, "");

    MSG msg;
    while (PeekMessageA(&msg, ui->main, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    EXPECT_EQ(SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
    ASSERT_TRUE(PeekMessageA(&msg, ui->main, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(312));
    EXPECT_EQ(msg.lParam, 0);

    EXPECT_EQ(SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)), 0);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HELP));
}

TEST_F(InterfaceTest, TabStripShrunkToItsTabsAbovePagesOfTheDisplayArea) {
    HWND tab = control(kMain, 112);
    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 4);
    for (int n = 0; n < 4; ++n) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        SendMessageA(tab, TCM_GETITEMA, n, reinterpret_cast<LPARAM>(&item));
        // The item data is the label itself, not a copy: the tabs are owner-drawn from it.
        EXPECT_EQ(reinterpret_cast<const char *>(item.lParam), ui->language.label(static_cast<uint8_t>(1 + n)));
        EXPECT_EQ(ui->language.label(static_cast<uint8_t>(1 + n)), language().labels[1 + n]);
    }
    RECT first, last;
    SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageA(tab, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
    RECT strip = rectIn(tab, ui->main);
    EXPECT_EQ(strip.left, 100);
    EXPECT_EQ(strip.top, 35);
    // Right after the last tab, widened only as far as the control needs to show it whole.
    EXPECT_GE(strip.right - strip.left, last.right + 1);
    EXPECT_LT(strip.right - strip.left, last.right + 16);
    HWND arrows = FindWindowExA(tab, nullptr, UPDOWN_CLASSA, nullptr);
    EXPECT_FALSE(arrows && IsWindowVisible(arrows));
    EXPECT_EQ(strip.bottom - strip.top, first.bottom);

    // The display area of a strip as it was created, 500 x 430 at 100, 35.
    HWND probe = CreateWindowExA(0, WC_TABCONTROLA, nullptr,
                                 WS_CHILD | TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH | TCS_HOTTRACK, 100, 35, 500, 430,
                                 ui->main, nullptr, GetModuleHandleA(nullptr), nullptr);
    for (int n = 0; n < 4; ++n) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        SendMessageA(probe, TCM_INSERTITEMA, n, reinterpret_cast<LPARAM>(&item));
    }
    RECT area;
    GetClientRect(probe, &area);
    SendMessageA(probe, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    OffsetRect(&area, 100, 35);
    DestroyWindow(probe);

    for (HWND page : ui->pages) {
        RECT r = rectIn(page, ui->main);
        EXPECT_EQ(r.left, area.left);
        EXPECT_EQ(r.top, area.top);
        EXPECT_EQ(r.right, area.right);
        EXPECT_EQ(r.bottom, area.bottom);
        EXPECT_GE(r.top, strip.bottom) << "the strip must not cover the page";
    }

    // The top of the page, just under the tabs, belongs to the page.
    ShowWindow(ui->pages[0], SW_SHOW);
    POINT below = {area.left + 5, area.top};
    EXPECT_EQ(ChildWindowFromPointEx(ui->main, below, CWP_SKIPINVISIBLE), ui->pages[0]);
    ShowWindow(ui->pages[0], SW_HIDE);
}

TEST_F(InterfaceTest, InitialStates) {
    HWND status = ui->pages[0];
    EXPECT_EQ(IsDlgButtonChecked(status, 2), UINT(BST_CHECKED));   // available
    EXPECT_EQ(IsDlgButtonChecked(status, 3), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(status, 4), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(status, 18), UINT(BST_CHECKED));  // sequential, clicked
    EXPECT_EQ(IsDlgButtonChecked(status, 17), UINT(BST_UNCHECKED));
    EXPECT_EQ(SendDlgItemMessageA(status, 29, CB_GETDROPPEDWIDTH, 0, 0), 200);
}

struct ListCase {
    int id;
    int selected;
    std::vector<std::string> items;
};

TEST_F(InterfaceTest, ListsFilledAndSelected) {
    const ListCase cases[] = {
        {29, 0, {"<none>", "Winamp", "BSplayer", "* foobar2000", "iTunes", "* Windows Media Player", "jetAudio",
                 "QCD", "Zoom Player", "Juke", "Media Player Classic", "RealPlayer", "* The Core Media Player",
                 "Yahoo! Music Engine", "* RadLight", "UltraPlayer", "1by1", "Crystal Player",
                 "Any player (Windows media session)"}},
        {10, 0, {"/n No Yahoo! Icon", "/b Busy", "/i Idle", "/w Webcam", "/m Music (headphones)",
                 "/c Call (open talk)"}},
        {11, 1, {"- MSN Icon -", "Music", "Games", "Office"}},
        {32, 0, {"Available", "Be right back", "Busy", "Not at Home", "Not at My Desk", "Not in the Office",
                 "On the Phone", "On Vacation", "Out to Lunch", "Stepped Out"}},
        {14, 0, {"<------ Click!"}},
    };
    for (const ListCase &c : cases) {
        HWND combo = control(0, c.id);
        ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), LRESULT(c.items.size())) << c.id;
        for (size_t i = 0; i < c.items.size(); ++i) {
            char text[256] = "";
            SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(text, c.items[i]) << c.id;
        }
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.selected) << c.id;
    }
}

TEST_F(InterfaceTest, StatusBoxSortedWithItsFirstItemSelected) {
    HWND box = control(0, 33);
    std::set<std::string> expected = {
        language().labels[7],
        "Right click a status in this list to remove it!",
        "Middle click or CTRL + click on status to choose a macro.",
        "Use %msg% to show different lines of text from a file!",
        "To show a countdown use here %rD% for days, %rM% for minutes and so on",
        "/m Use /m /w /c /b /i or /n in front of status to show Y! icon",
    };
    std::set<std::string> items;
    ASSERT_EQ(SendMessageA(box, CB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
        char text[256] = "";
        SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.insert(text);
    }
    EXPECT_EQ(items, expected);
    // Label 7 went in first, but the sorted list starts with the "/m" hint.
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(windowText(box), "/m Use /m /w /c /b /i or /n in front of status to show Y! icon");

    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    EXPECT_TRUE(GetWindowLongPtrA(info.hwndList, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(SendMessageA(info.hwndList, LB_GETHORIZONTALEXTENT, 0, 0), 1000);
}

struct MenuItem {
    int command;  // 0: separator
    Text text;
};

void expectPopup(HMENU popup, const std::vector<MenuItem> &items) {
    ASSERT_EQ(GetMenuItemCount(popup), int(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        if (items[i].command == 0) {
            EXPECT_TRUE(menuType(popup, int(i)) & MFT_SEPARATOR);
            continue;
        }
        EXPECT_EQ(GetMenuItemID(popup, int(i)), UINT(items[i].command));
        if (items[i].text.kind != Text::kUnchecked) {
            EXPECT_EQ(menuText(popup, UINT(i)), textOf(items[i].text));
        }
    }
}

TEST_F(InterfaceTest, MenuBar) {
    HMENU bar = GetMenu(ui->main);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 7);
    const Text titles[7] = {lbl(41), lbl(51), lit("Quick Y!PM"), lit("Y! Emoticons"), lbl(44), lbl(45), lit("Skin")};
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(menuText(bar, UINT(p)), textOf(titles[p])) << p;
        EXPECT_NE(GetSubMenu(bar, p), nullptr) << p;
        EXPECT_EQ((menuType(bar, p) & MFT_RIGHTJUSTIFY) != 0, p >= 5) << p;
    }
    expectPopup(GetSubMenu(bar, 0), {{301, lbl(39)}, {302, lbl(40)}});
    expectPopup(GetSubMenu(bar, 1), {{307, lbl(37)},
                                     {0, kEmpty},
                                     {308, lbl(50)},
                                     {311, lit("Edit buzzOff replies")},
                                     {0, kEmpty},
                                     {309, lit("Export/save robot list...")},
                                     {310, lit("Import robot list...")}});
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 2)), 0);
    expectPopup(GetSubMenu(bar, 4), {{312, lit("Index")},
                                     {0, kEmpty},
                                     {306, lit("Report bugs / feedback...")},
                                     {304, lbl(42)},
                                     {305, lbl(43)}});

    HMENU lang = GetSubMenu(bar, 5);
    ASSERT_EQ(GetMenuItemCount(lang), 4);
    expectPopup(lang, {{401, lit("English")}, {402, lit("Espanol")}, {400, lit("Romana")}, {403, kAnyText}});
    wchar_t russian[32] = L"";
    GetMenuStringW(lang, 3, russian, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(russian), L"\u0420\u0443\u0441\u043a\u0438\u0439");
}

TEST_F(InterfaceTest, EmoticonPopupInFourColumns) {
    HMENU popup = GetSubMenu(GetMenu(ui->main), 3);
    ASSERT_EQ(GetMenuItemCount(popup), 87);
    std::vector<int> columns = {0};
    for (int i = 0; i < 87; ++i) {
        EXPECT_EQ(GetMenuItemID(popup, i), UINT(600 + i));
        UINT type = menuType(popup, i);
        EXPECT_TRUE(type & MFT_OWNERDRAW) << i;
        if (type & MFT_MENUBREAK)
            columns.push_back(0);
        ++columns.back();
    }
    EXPECT_EQ(columns, (std::vector<int>{22, 22, 22, 21}));
}

TEST_F(InterfaceTest, SkinPopupWithoutSkinsFolderHoldsNone) {
    DWORD attributes = GetFileAttributesA((folderOfExe() + "\\Skins").c_str());
    ASSERT_EQ(attributes, INVALID_FILE_ATTRIBUTES) << "a Skins folder lies beside the test program";
    expectPopup(GetSubMenu(GetMenu(ui->main), 6), {{700, lit("None")}});
}

TEST_F(InterfaceTest, TrayPopupSharesTheBarsPopups) {
    HMENU tray = ui->trayMenu;
    HMENU bar = GetMenu(ui->main);
    ASSERT_NE(tray, nullptr);
    ASSERT_EQ(GetMenuItemCount(tray), 4);
    EXPECT_EQ(GetSubMenu(tray, 0), GetSubMenu(bar, 1));
    EXPECT_EQ(GetSubMenu(tray, 1), GetSubMenu(bar, 2));
    EXPECT_EQ(GetSubMenu(tray, 2), GetSubMenu(bar, 3));
    EXPECT_EQ(menuText(tray, 0), language().labels[51]);
    EXPECT_EQ(menuText(tray, 1), "Quick Y!PM");
    EXPECT_EQ(menuText(tray, 2), "Y! Emoticons\tCtrl+Alt+H");
    EXPECT_EQ(GetMenuItemID(tray, 3), 302u);
    EXPECT_EQ(menuText(tray, 3), language().labels[38]);
}

TEST(InterfaceLifetime, TheTrayLetsGoOfTheSharedPopupsAndTheIconsGoWithTheLayout) {
    HMENU tray, robot;
    HICON logo;
    {
        Ui local;
        tray = local.trayMenu;
        robot = GetSubMenu(GetMenu(local.main), 1);
        logo = reinterpret_cast<HICON>(
            SendMessageA(GetWindow(local.main, GW_CHILD), STM_GETIMAGE, IMAGE_ICON, 0));
        ASSERT_TRUE(logo);
        local.layout.releaseTrayMenu();
        EXPECT_FALSE(IsMenu(tray));
        EXPECT_TRUE(IsMenu(robot)) << "the menu bar keeps its popups";
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(logo, &info));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    EXPECT_FALSE(IsMenu(robot)) << "gone with the window's menu bar";
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(logo, &info)) << "destroyed with the layout";
}

TEST_F(InterfaceTest, LogPage) {
    HWND page = ui->pages[3];
    HWND log = control(3, 2);
    addLog("first");
    addLog("second");
    std::string text = windowText(log);
    ASSERT_EQ(text.size(), 2 * 13 + 11u);
    EXPECT_EQ(text[0], '[');
    EXPECT_EQ(text.substr(10, 9), " second\r\n");
    EXPECT_EQ(text.substr(19, 1), "[");
    EXPECT_EQ(text.substr(19 + 10), " first\r\n");

    SendMessageA(page, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), reinterpret_cast<LPARAM>(control(3, 3)));
    EXPECT_EQ(windowText(log), "");
    addLog("again");
    EXPECT_EQ(windowText(log).substr(10), " again\r\n");
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), reinterpret_cast<LPARAM>(control(3, 3)));

    HDC dc = CreateCompatibleDC(nullptr);
    LRESULT brush = SendMessageA(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(log));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 255, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 0));

    // The main window erases the background under the page.
    EXPECT_EQ(SendMessageA(page, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    DeleteDC(dc);
}

// ---- Tooltip and status bar wrappers -------------------------------------

// What the tooltip window was told, in order.
struct TipCall {
    UINT msg;
    WPARAM wParam;
    std::string text;  // the title of TTM_SETTITLEA
    LPARAM lParam;

    bool operator==(const TipCall &o) const {
        return msg == o.msg && wParam == o.wParam && text == o.text && lParam == o.lParam;
    }
};
std::vector<TipCall> tipCalls;
WNDPROC tipWindowProc = nullptr;

LRESULT CALLBACK recordTipCalls(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case TTM_SETTITLEA:
        tipCalls.push_back({msg, wParam, reinterpret_cast<const char *>(lParam), 0});
        break;
    case TTM_SETDELAYTIME:
    case TTM_SETMAXTIPWIDTH:
    case TTM_POPUP:
        tipCalls.push_back({msg, wParam, "", lParam});
        break;
    }
    return CallWindowProcA(tipWindowProc, window, msg, wParam, lParam);
}

TEST(ToolTip, BalloonAndBack) {
    Ui ui;
    CToolTip &tips = *ui.toolTip;
    HWND tipWindow = tips.window();
    HWND edit = FindWindowExA(GetDlgItem(ui.pages[0], 33), nullptr, "Edit", nullptr);
    tipWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(tipWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordTipCalls)));

    tipCalls.clear();
    tips.showBalloon(edit, "Title", "Balloon text");
    LONG_PTR style = GetWindowLongPtrA(tipWindow, GWL_STYLE);
    EXPECT_TRUE(style & TTS_BALLOON);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_EQ(tipCalls, (std::vector<TipCall>{{TTM_SETTITLEA, TTI_INFO, "Title", 0},
                                             {TTM_SETDELAYTIME, TTDT_AUTOPOP, "", 32767},
                                             {TTM_SETMAXTIPWIDTH, 0, "", 1000},
                                             {TTM_POPUP, 0, "", 0}}));
    EXPECT_EQ(SendMessageA(tipWindow, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 32767);
    EXPECT_EQ(SendMessageA(tipWindow, TTM_GETMAXTIPWIDTH, 0, 0), 1000);
    std::string text;
    ASSERT_TRUE(toolText(tipWindow, edit, &text));
    EXPECT_EQ(text, "Balloon text");

    // While the tip is on screen it keeps the balloon's text.
    ShowWindow(tipWindow, SW_SHOWNA);
    tipCalls.clear();
    tips.hideBalloon(edit, "Plain tip");
    style = GetWindowLongPtrA(tipWindow, GWL_STYLE);
    EXPECT_FALSE(style & TTS_BALLOON);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_EQ(tipCalls, (std::vector<TipCall>{{TTM_SETTITLEA, TTI_NONE, "", 0},
                                             {TTM_SETDELAYTIME, TTDT_AUTOPOP, "", -1}}));
    EXPECT_NE(SendMessageA(tipWindow, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 32767);
    ASSERT_TRUE(toolText(tipWindow, edit, &text));
    EXPECT_EQ(text, "Balloon text");

    ShowWindow(tipWindow, SW_HIDE);
    tips.hideBalloon(edit, "Plain tip");
    ASSERT_TRUE(toolText(tipWindow, edit, &text));
    EXPECT_EQ(text, "Plain tip");
    SetWindowLongPtrA(tipWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tipWindowProc));
}

TEST(ToolTip, UpdateTipTextReplacesTheText) {
    Ui ui;
    HWND keepOnTop = GetDlgItem(ui.main, 110);
    ui.toolTip->updateTipText(keepOnTop, "Another tip");
    std::string text;
    ASSERT_TRUE(toolText(ui.toolTip->window(), keepOnTop, &text));
    EXPECT_EQ(text, "Another tip");
}

TEST(StatusBar, TwoPartsAndText) {
    Ui ui;
    CStatusBar bar(ui.main);
    int edges[4] = {};
    ASSERT_EQ(SendMessageA(bar.window(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 100);
    EXPECT_EQ(edges[1], -1);
    bar.setText("yahoo_id", 0);
    bar.setText("Listening to something", 1);
    char text[64] = "";
    SendMessageA(bar.window(), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Listening to something");
    SendMessageA(bar.window(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "yahoo_id");
    EXPECT_TRUE(GetWindowLongPtrA(bar.window(), GWL_STYLE) & SBARS_TOOLTIPS);
}

// ---- Skin popup ----------------------------------------------------------

class SkinMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "quorvel-skins-" + std::to_string(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        menu = CreatePopupMenu();
    }
    void TearDown() override {
        DestroyMenu(menu);
        removeTree(folder);
    }
    static void removeTree(const std::string &path) {
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string name = entry.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string full = path + "\\" + name;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(full);
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(search, &entry));
            FindClose(search);
        }
        RemoveDirectoryA(path.c_str());
    }
    void makeFile(const std::string &relative) {
        HANDLE f = CreateFileA((folder + "\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        CloseHandle(f);
    }
    void makeFolder(const std::string &relative) {
        ASSERT_TRUE(CreateDirectoryA((folder + "\\" + relative).c_str(), nullptr));
    }
    std::string folder;
    HMENU menu = nullptr;
};

TEST_F(SkinMenuTest, NoSkinsFolderAddsNothing) {
    appendSkinItems(menu, folder.c_str());
    EXPECT_EQ(GetMenuItemCount(menu), 0);
}

TEST_F(SkinMenuTest, FilesAreNotSkins) {
    makeFolder("Skins");
    makeFile("Skins\\readme.txt");
    makeFile("Skins\\back.bmp");
    appendSkinItems(menu, folder.c_str());
    EXPECT_EQ(GetMenuItemCount(menu), 0);
}

TEST_F(SkinMenuTest, OneItemPerFolderFrom701) {
    makeFolder("Skins");
    makeFolder("Skins\\Blue");
    makeFile("Skins\\notes.txt");
    makeFolder("Skins\\Night");
    appendSkinItems(menu, folder.c_str());
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(GetMenuItemID(menu, 0), 701u);
    EXPECT_EQ(GetMenuItemID(menu, 1), 702u);
    std::set<std::string> names = {menuText(menu, 0), menuText(menu, 1)};
    EXPECT_EQ(names, (std::set<std::string>{"Blue", "Night"}));
}

TEST_F(SkinMenuTest, OnlyCommandsUpTo799) {
    makeFolder("Skins");
    for (int n = 0; n < 100; ++n)
        makeFolder("Skins\\skin" + std::to_string(n));
    appendSkinItems(menu, folder.c_str());
    ASSERT_EQ(GetMenuItemCount(menu), 99);
    EXPECT_EQ(GetMenuItemID(menu, 98), 799u);
}

// ---- Screenshots ---------------------------------------------------------

// Sends a message to every window below the given one.
void sendToAll(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    for (HWND child : childrenOf(window)) {
        sendToAll(child, msg, wParam, lParam);
        SendMessageA(child, msg, wParam, lParam);
    }
}

void pumpMessages() {
    for (int round = 0; round < 20; ++round) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(25);
    }
}

bool saveScreen(const RECT &r, const std::string &path) {
    return Screen(r.left, r.top, r.right - r.left, r.bottom - r.top).save(path);
}

// Writes page-0.bmp .. page-3.bmp into the folder named by
// QUORVEL_SCREENSHOTS, as the pages look with the system colours and the
// GUI font that the default skin gives every control.
TEST(Screenshots, EachPage) {
    const char *dir = std::getenv("QUORVEL_SCREENSHOTS");
    if (!dir)
        GTEST_SKIP() << "QUORVEL_SCREENSHOTS is not set";
    Ui ui;
    CStatusBar bar(ui.main);
    sendToAll(ui.main, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    addLog("Connected to Skype...");
    addLog("Winamp found");
    ShowWindow(ui.main, SW_SHOW);
    SetForegroundWindow(ui.main);
    bar.resize();
    HWND tab = GetDlgItem(ui.main, 112);
    for (int n = 0; n < 4; ++n) {
        for (int k = 0; k < 4; ++k)
            ShowWindow(ui.pages[k], k == n ? SW_SHOW : SW_HIDE);
        SendMessageA(tab, TCM_SETCURSEL, n, 0);
        RedrawWindow(ui.main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pumpMessages();
        RECT r;
        GetWindowRect(ui.main, &r);
        EXPECT_TRUE(saveScreen(r, std::string(dir) + "\\page-" + std::to_string(n) + ".bmp"));
    }

    // The status page in the personal status mode, with the controls that
    // mode shows (the Ok button and identifiers 5 to 13).
    for (int k = 0; k < 4; ++k)
        ShowWindow(ui.pages[k], k == 0 ? SW_SHOW : SW_HIDE);
    SendMessageA(tab, TCM_SETCURSEL, 0, 0);
    CheckRadioButton(ui.pages[0], 2, 4, 4);
    for (int id = 5; id <= 13; ++id)
        ShowWindow(GetDlgItem(ui.pages[0], id), SW_SHOWNORMAL);
    ShowWindow(GetDlgItem(ui.pages[0], 1), SW_SHOWNORMAL);
    RedrawWindow(ui.main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpMessages();
    RECT r;
    GetWindowRect(ui.main, &r);
    EXPECT_TRUE(saveScreen(r, std::string(dir) + "\\page-0-personal.bmp"));
}

}  // namespace
