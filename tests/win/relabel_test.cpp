// relabelInterface on a real interface built by createInterface: every text
// it applies, what it leaves alone, the tab captions and the menus. Menus are
// checked here because another process cannot read them under Wine.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "test_paths.h"
#include "ui/control_ids.h"
#include "win/menu_items.h"
#include "base/activity_log.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/menus.h"
#include "ui/pages.h"
#include "ui/tooltip.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMain = -1;
const char kShippedLanguages[] = QUORVEL_DIST_DIR "\\lang";
const char *const kLanguages[] = {"Romana", "English", "Espanol", "Russian"};

// Written out from the interface's description, apart from the program's tables.
struct Applied {
    int parent, id, n;
};
const Applied kLabels[] = {
    {kMain, ID_CHK_KEEPONTOP, 0}, {0, ID_RAD_SETPS, 5}, {0, ID_BTN_SAVESTATUS, 15}, {0, ID_CHK_LIVEEDIT, 9},
    {0, ID_GRP_PLAYER, 10}, {0, ID_RAD_STANDARD, 6}, {0, ID_RAD_AVAILABLE, 8}, {0, ID_BTN_SETTARGET, 18},
    {0, ID_BTN_MSGFILE, 19}, {0, ID_STC_MSGINTERVAL, 14}, {0, ID_RAD_MSGRANDOM, 20}, {0, ID_RAD_MSGSEQUENTIAL, 21},
    {1, ID_CHK_DADER, 22}, {1, ID_STC_ROBOTCAPTION, 23}, {1, ID_BTN_NEWANSWER, 24}, {1, ID_EDT_ANSWERNAME, 25},
    {1, ID_CHK_ANSWEROPT, 26}, {1, ID_BTN_DELANSWER, 27}, {1, ID_BTN_SAVEANSWER, 28}, {2, ID_CHK_STARTUP, 29},
    {2, ID_STC_WINAMPPAUSE, 30}, {2, ID_STC_WINAMPSTOP, 32}, {2, ID_STC_FORMATDATA, 47},
    {2, ID_CHK_ROBBYAUTOSTART, 34}, {2, ID_CHK_ROBBYMINANSWERED, 35}, {2, ID_CHK_ROBBYCLOSEBUZZ, 49},
    {2, ID_CHK_CHKNVATSTART, 46}, {2, ID_STC_MODULOSECONDS, 52}, {2, ID_EDT_MODULOSECONDS, 53},
    {2, ID_STC_ANSWERPACE, 11}, {3, ID_STC_LOGTITLE, 36},
};
// The status box's tip sits on its edit child.
const Applied kTips[] = {
    {kMain, ID_CHK_KEEPONTOP, 2}, {kMain, ID_CHK_USEYM, 38}, {kMain, ID_CHK_USEGT, 39}, {0, ID_RAD_SETPS, 4},
    {0, ID_BTN_SAVESTATUS, 11}, {0, ID_CMB_STATUS, 1}, {0, ID_BTN_OK, 8}, {0, ID_CHK_LIVEEDIT, 9},
    {0, ID_CMB_PLAYER, 0}, {0, ID_RAD_STANDARD, 5}, {0, ID_CMB_YSTATUS, 6}, {0, ID_RAD_AVAILABLE, 7},
    {0, ID_BTN_SETTARGET, 14}, {0, ID_BTN_MSGFILE, 15}, {0, ID_CMB_MSGLINES, 16}, {0, ID_EDT_MSGINTERVAL, 17},
    {0, ID_RAD_MSGRANDOM, 18}, {0, ID_RAD_MSGSEQUENTIAL, 19}, {1, ID_CHK_DADER, 21}, {1, ID_LST_ANSWERS, 22},
    {1, ID_BTN_NEWANSWER, 23}, {1, ID_EDT_ANSWERNAME, 24}, {1, ID_CHK_ANSWEROPT, 25}, {1, ID_BTN_DELANSWER, 26},
    {1, ID_EDT_ANSWERTEXT, 27}, {1, ID_EDT_BUZZANSWER, 36}, {1, ID_BTN_SAVEANSWER, 28}, {2, ID_CHK_STARTUP, 29},
    {2, ID_EDT_WINAMPPAUSE, 30}, {2, ID_EDT_WINAMPSTOP, 31}, {2, ID_CHK_ROBBYAUTOSTART, 32},
    {2, ID_CHK_ROBBYMINANSWERED, 33}, {2, ID_CHK_ROBBYCLOSEBUZZ, 37}, {2, ID_CHK_CHKNVATSTART, 34},
    {2, ID_EDT_MODULOSECONDS, 40}, {2, ID_EDT_ANSWERPACE, 3},
};

const char kTestClass[] = "QuorvelRelabelTest";

std::string windowText(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The tooltip hands back only the beginning of a long tip: 79 characters on
// Windows, 80 under Wine.
std::string expectedPart(const char *tip, const std::string &got) {
    std::string full = tip;
    return got.size() >= 79 && got.size() < full.size() ? full.substr(0, got.size()) : full;
}


std::string toolText(HWND tipWindow, HWND control) {
    char buffer[1024] = "";
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = control;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = buffer;
    if (!SendMessageA(tipWindow, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
        return "<no tool>";
    return buffer;
}

::testing::AssertionResult showsTip(HWND tipWindow, HWND control, const char *tip) {
    const std::string got = toolText(tipWindow, control);
    if (got == expectedPart(tip, got))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tip is \"" << got << "\", not \"" << tip << "\"";
}



std::vector<std::string> drawnTabs;  // the captions the owner-drawn tabs were painted with

LRESULT CALLBACK mainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DRAWITEM) {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item->CtlType == ODT_TAB)
            drawnTabs.push_back(reinterpret_cast<const char *>(item->itemData));
        return TRUE;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

class Relabel : public ::testing::Test {
protected:
    virtual bool buildsEveryPage() const { return true; }
    void SetUp() override {
        static const bool registered = [] {
            INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
            InitCommonControlsEx(&controls);
            WNDCLASSA wc = {};
            wc.lpfnWndProc = mainProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            wc.lpszClassName = kTestClass;
            return RegisterClassA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        main = CreateWindowExA(0, kTestClass, "Quorvel 1.51", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 20, 20, 600,
                               540, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(language.loadLanguage(QUORVEL_TEST_DATA_DIR "\\interface", "english"));
        ASSERT_TRUE(first.loadLanguage(QUORVEL_TEST_DATA_DIR "\\interface", "english"));
        toolTip = std::make_unique<CToolTip>(main);
        layout.createInterface(main, &language, toolTip.get(), pages);
        ASSERT_NE(pages[3], nullptr);
        if (buildsEveryPage())
            for (int n : {1, 2})
                layout.buildPage(n, main, &language, toolTip.get(), pages[n]);
        trayMenu = layout.trayMenu();
    }
    void TearDown() override {
        toolTip.reset();
        layout.releaseTrayMenu();
        DestroyWindow(main);
        attachLogEdit(nullptr);
    }

    HWND control(int parent, int id) const { return GetDlgItem(parent == kMain ? main : pages[parent], id); }
    HWND tool(int parent, int id) const {
        HWND c = control(parent, id);
        return parent == 0 && id == 33 ? FindWindowExA(c, nullptr, "Edit", nullptr) : c;
    }
    // Loads a shipped language into the program's table and into the oracle.
    void switchTo(const char *name) {
        ASSERT_TRUE(language.loadLanguage(kShippedLanguages, name));
        ASSERT_TRUE(expected.loadLanguage(kShippedLanguages, name));
        layout.relabelInterface(main, &language, toolTip.get(), pages);
    }
    std::string tabCaption(int n) const {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        SendDlgItemMessageA(main, 112, TCM_GETITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
        return reinterpret_cast<const char *>(item.lParam);
    }

    HWND main = nullptr;
    HWND pages[4] = {};
    CLanguage language;
    CLanguage first, expected;  // the texts the interface was built with, and those of the switch
    std::unique_ptr<CToolTip> toolTip;
    CMainLayout layout;
    HMENU trayMenu = nullptr;
};

TEST_F(Relabel, EveryListedLabelAndTipTakesTheNewLanguage) {
    for (const char *name : kLanguages) {
        SCOPED_TRACE(name);
        switchTo(name);
        for (const Applied &a : kLabels)
            EXPECT_EQ(windowText(control(a.parent, a.id)), expected.label(static_cast<uint8_t>(a.n)))
                << "page " << a.parent << " id " << a.id;
        for (const Applied &a : kTips)
            EXPECT_TRUE(showsTip(toolTip->window(), tool(a.parent, a.id), expected.tip(static_cast<uint8_t>(a.n))))
                << "page " << a.parent << " id " << a.id;
    }
}

TEST_F(Relabel, TabItemsPointAtTheKeptCaptionsAndTheRestIsReleased) {
    for (const char *name : kLanguages) {
        SCOPED_TRACE(name);
        switchTo(name);
        for (int n = 0; n < 4; ++n) {
            TCITEMA item = {};
            item.mask = TCIF_PARAM;
            SendDlgItemMessageA(main, 112, TCM_GETITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(reinterpret_cast<const char *>(item.lParam), language.label(static_cast<uint8_t>(1 + n)));
            EXPECT_EQ(tabCaption(n), expected.label(static_cast<uint8_t>(1 + n)));
        }
        for (int n : {0, 5, 25, 53})
            EXPECT_STREQ(language.label(static_cast<uint8_t>(n)), "") << n;
        EXPECT_STREQ(language.tip(40), expected.tip(40));
    }
}

TEST_F(Relabel, UserValuesFixedTextsAndUnlistedControlsStay) {
    SetWindowTextA(control(2, 3), "paused!");
    SetWindowTextA(control(2, 4), "stopped!");
    SetWindowTextA(control(2, 9), "yyyy");
    SetWindowTextA(control(2, 11), "9");
    HWND statusBox = control(0, 33);
    const LRESULT items = SendMessageA(statusBox, CB_GETCOUNT, 0, 0);

    switchTo("Espanol");
    EXPECT_EQ(windowText(control(2, 3)), "paused!");
    EXPECT_EQ(windowText(control(2, 4)), "stopped!");
    EXPECT_EQ(windowText(control(2, 9)), "yyyy");
    EXPECT_EQ(windowText(control(2, 11)), expected.label(53));
    // The duration button keeps the texts it was created with, and so does
    // the date picture's tip (it comes back after its balloon instead).
    EXPECT_EQ(windowText(control(0, 35)), first.label(18));
    EXPECT_TRUE(showsTip(toolTip->window(), control(0, 35), first.tip(14)));
    EXPECT_TRUE(showsTip(toolTip->window(), control(2, 9), first.tip(35)));
    EXPECT_EQ(SendMessageA(statusBox, CB_GETCOUNT, 0, 0), items);
    EXPECT_EQ(windowText(control(0, 600)), "Source / target date");
    EXPECT_EQ(windowText(control(1, 13)), "Tips");
    EXPECT_EQ(windowText(control(3, 3)), "Clear");
    EXPECT_EQ(toolText(toolTip->window(), control(kMain, 114)), "MSN Messenger");
    EXPECT_EQ(toolText(toolTip->window(), control(1, 11)),
              "Double click on ID and then press F3 to see what you missed out.");
    // Only the first caption of the robot page, the one over the answers, is a label.
    HWND answersCaption = control(1, 300);
    for (HWND c = GetWindow(answersCaption, GW_HWNDNEXT); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == 300) {
            EXPECT_NE(windowText(c), expected.label(23));
        }
    }
}

TEST_F(Relabel, MenuTitlesAndItemsByPositionAndCommand) {
    HMENU bar = GetMenu(main);
    ASSERT_EQ(GetMenuItemCount(bar), 7);
    HMENU popups[7];
    for (int p = 0; p < 7; ++p)
        popups[p] = GetSubMenu(bar, p);
    for (const char *name : kLanguages) {
        SCOPED_TRACE(name);
        switchTo(name);
        const struct {
            int position;
            std::string title;
        } titles[] = {{0, expected.label(41)}, {1, expected.label(51)}, {2, "Quick Y!PM"}, {3, "Y! Emoticons"},
                      {4, expected.label(44)}, {5, expected.label(45)}, {6, "Skin"}};
        ASSERT_EQ(GetMenuItemCount(bar), 7);
        for (const auto &t : titles) {
            EXPECT_EQ(menuText(bar, t.position, MF_BYPOSITION), t.title) << t.position;
            EXPECT_EQ(GetSubMenu(bar, t.position), popups[t.position]) << t.position;
            EXPECT_EQ((menuType(bar, t.position) & MFT_RIGHTJUSTIFY) != 0, t.position >= 5) << t.position;
        }
        const struct {
            int command, n;
        } items[] = {{301, 39}, {302, 40}, {307, 37}, {308, 50}, {304, 42}, {305, 43}};
        for (const auto &i : items)
            EXPECT_EQ(menuText(bar, i.command, MF_BYCOMMAND), expected.label(static_cast<uint8_t>(i.n))) << i.command;
        EXPECT_EQ(menuText(popups[1], 3, MF_BYPOSITION), "Edit buzzOff replies");
        EXPECT_EQ(menuText(popups[4], 0, MF_BYPOSITION), "Index");
        EXPECT_EQ(menuText(popups[5], 0, MF_BYPOSITION), "English");

        // The tray popup: its exit entry follows, its robot entry keeps its first title.
        ASSERT_EQ(GetMenuItemCount(trayMenu), 4);
        EXPECT_EQ(menuText(trayMenu, 3, MF_BYPOSITION), expected.label(38));
        EXPECT_EQ(GetMenuItemID(trayMenu, 3), 302u);
        EXPECT_EQ(menuText(trayMenu, 0, MF_BYPOSITION), first.label(51));
        EXPECT_EQ(GetSubMenu(trayMenu, 0), popups[1]);
        EXPECT_EQ(menuText(trayMenu, 2, MF_BYPOSITION), "Y! Emoticons\tCtrl+Alt+H");
    }
}

// The robot and options pages are built on their first show, which may come
// after a switch: they must look as if they had been there for it.
class RelabelBeforeFirstShow : public Relabel {
protected:
    bool buildsEveryPage() const override { return false; }
};

TEST_F(RelabelBeforeFirstShow, PagesBuiltAfterASwitchTakeItsLabelsAndTips) {
    switchTo("Romana");
    for (int n : {1, 2})
        ASSERT_TRUE(layout.buildPage(n, main, &language, toolTip.get(), pages[n]));
    for (const Applied &a : kLabels) {
        if (a.parent == 1 || a.parent == 2) {
            EXPECT_EQ(windowText(control(a.parent, a.id)), expected.label(static_cast<uint8_t>(a.n)))
                << "page " << a.parent << " id " << a.id;
        }
    }
    for (const Applied &a : kTips) {
        if (a.parent == 1 || a.parent == 2) {
            EXPECT_TRUE(showsTip(toolTip->window(), tool(a.parent, a.id), expected.tip(static_cast<uint8_t>(a.n))))
                << "page " << a.parent << " id " << a.id;
        }
    }
    // The date picture's tip is the one it would have been made with; its balloon puts back the new one.
    EXPECT_TRUE(showsTip(toolTip->window(), control(2, ID_EDT_FORMATDATA), first.tip(35)));
}

// (Whether the invalidation asks for erasing cannot be seen under Wine: its
// DrawMenuBar erases the whole window anyway.)
TEST_F(Relabel, TabsRepaintWithTheNewCaptions) {
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    drawnTabs.clear();
    switchTo("Romana");
    RECT dirty = {}, client = {};
    EXPECT_TRUE(GetUpdateRect(main, &dirty, FALSE));
    GetClientRect(main, &client);
    EXPECT_TRUE(EqualRect(&dirty, &client));
    UpdateWindow(main);
    std::vector<std::string> captions;
    for (int n = 1; n <= 4; ++n)
        captions.push_back(expected.label(static_cast<uint8_t>(n)));
    // (The selected tab is drawn last.)
    std::sort(drawnTabs.begin(), drawnTabs.end());
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(drawnTabs, captions);
}

}  // namespace
