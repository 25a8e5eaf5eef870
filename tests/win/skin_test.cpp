// The Win32 side of skins that runs without the main object: brush ownership,
// the walk over descendants, the visual-style switch, the emoticon item
// measure and the tab strip's subclass.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <uxtheme.h>

#include "test_paths.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/menus.h"
#include "ui/pages.h"
#include "ui/skin.h"
#include "ui/subclass.h"
#include "ui/tooltip.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

bool alive(HGDIOBJ object) {
    return GetObjectType(object) != 0;
}

TEST(SkinBrush, DeletesOnlyWhatItOwns) {
    HBRUSH system = GetSysColorBrush(COLOR_BTNFACE);
    HBRUSH made = CreateSolidBrush(RGB(1, 2, 3));
    {
        SkinBrush background;
        background.own(made);
        SkinBrush tabs;
        tabs.borrow(background.get()); // the tab strip uses the background's brush
        EXPECT_TRUE(background.owned());
        EXPECT_FALSE(tabs.owned());
        tabs.reset();
        EXPECT_TRUE(alive(made));
        background.borrow(system); // replacing an owned brush deletes it
        EXPECT_FALSE(alive(made));
        background.reset();
    }
    EXPECT_TRUE(alive(system));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), system);
}

TEST(SkinBrush, MovingHandsOverOwnership) {
    HBRUSH made = CreateSolidBrush(RGB(4, 5, 6));
    SkinBrush kept;
    {
        SkinBrush first;
        first.own(made);
        kept = std::move(first);
        EXPECT_EQ(first.get(), nullptr);
    }
    EXPECT_TRUE(alive(made));
    EXPECT_EQ(kept.get(), made);
    {
        SkinBrush retired(std::move(kept));
    }
    EXPECT_FALSE(alive(made));
}

TEST(SkinState, StartsWithTheSystemLook) {
    CMainLayout layout;
    EXPECT_EQ(layout.skinId, 0);
    EXPECT_EQ(layout.staticTextColour, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(layout.tabTextColour, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(layout.listTextColour, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(layout.editTextColour, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(layout.backgroundBrush.get(), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(layout.tabBrush.get(), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(layout.listBrush.get(), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(layout.editBrush.get(), GetSysColorBrush(COLOR_WINDOW));
    for (const SkinBrush *b : {&layout.backgroundBrush, &layout.tabBrush, &layout.listBrush, &layout.editBrush})
        EXPECT_FALSE(b->owned());
}

// ---- Windows that record what they are sent --------------------------------

const UINT kProbe = WM_APP + 7;
std::vector<std::string> heard;

LRESULT CALLBACK recordingProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kProbe || msg == WM_THEMECHANGED) {
        char name[32] = "";
        GetWindowTextA(window, name, sizeof name);
        heard.push_back(name);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

const char *recordingClass() {
    static const char name[] = "QuorvelSkinTestWindow";
    static bool registered = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = recordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = name;
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return name;
}

HWND makeWindow(const char *name, HWND parent) {
    return CreateWindowExA(0, recordingClass(), name, parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// root ─ a ─ a1 ─ a1x
//      │   └ a2
//      └ b ─ b1
struct Tree {
    HWND root = makeWindow("root", nullptr);
    HWND a = makeWindow("a", root);
    HWND a1 = makeWindow("a1", a);
    HWND a1x = makeWindow("a1x", a1);
    HWND a2 = makeWindow("a2", a);
    HWND b = makeWindow("b", root);
    HWND b1 = makeWindow("b1", b);
    ~Tree() { DestroyWindow(root); }
};

// Children in the order the system lists them, which is how the walk goes.
std::vector<std::string> expectedOrder(HWND window) {
    std::vector<std::string> order;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (const std::string &below : expectedOrder(child))
            order.push_back(below);
        char name[32] = "";
        GetWindowTextA(child, name, sizeof name);
        order.push_back(name);
    }
    return order;
}

TEST(SendToDescendants, DepthFirstEachChildAfterItsDescendantsNeverTheWindowItself) {
    Tree tree;
    heard.clear();
    sendToDescendants(tree.root, kProbe, 0, 0);
    EXPECT_EQ(heard, expectedOrder(tree.root));
    ASSERT_EQ(heard.size(), 6u);
    // Whatever the z-order, a window is reached after everything below it.
    auto at = [&](const char *name) { return std::find(heard.begin(), heard.end(), name) - heard.begin(); };
    EXPECT_LT(at("a1x"), at("a1"));
    EXPECT_LT(at("a1"), at("a"));
    EXPECT_LT(at("a2"), at("a"));
    EXPECT_LT(at("b1"), at("b"));

    heard.clear();
    sendToDescendants(tree.a1x, kProbe, 0, 0);
    EXPECT_TRUE(heard.empty());
}

TEST(VisualStyles, ControlsAreUnthemedOnlyUnderASkin) {
    Tree tree;
    heard.clear();
    applyVisualStyles(tree.root, true);
    EXPECT_EQ(GetThemeAppProperties(), DWORD(STAP_ALLOW_NONCLIENT));
    EXPECT_EQ(heard, expectedOrder(tree.root)); // every descendant hears of it
    applyVisualStyles(tree.root, false);
    EXPECT_EQ(GetThemeAppProperties(), DWORD(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS));
    heard.clear();
    applyVisualStyles(tree.root, false); // as every start without a skin does
    EXPECT_TRUE(heard.empty()) << "nothing changed, so nothing is told";
}

TEST(EmoticonItems, MeasuredByTheirLabels) {
    struct Case {
        UINT command;
        UINT width; // 40 and 5 for each character of the label
    } cases[] = {
        {600, 65},  // "Smile"
        {623, 185}, // "Rolling on the Floor Laughing"
        {648, 55},  // "Pig"
        {686, 105}, // "not listening"
    };
    for (const auto &c : cases) {
        MEASUREITEMSTRUCT item = {};
        item.CtlType = ODT_MENU;
        item.itemID = c.command;
        EXPECT_EQ(measureMenuItem(0, &item), TRUE);
        EXPECT_EQ(item.itemWidth, c.width) << c.command;
        EXPECT_EQ(item.itemHeight, 22u) << c.command;
    }

    MEASUREITEMSTRUCT control = {};
    control.itemWidth = 7;
    control.itemHeight = 9;
    EXPECT_EQ(measureMenuItem(112, &control), TRUE); // not a menu item: left alone
    EXPECT_EQ(control.itemWidth, 7u);
    EXPECT_EQ(control.itemHeight, 9u);
}

// ---- The tab strip ----------------------------------------------------------

LRESULT CALLBACK plainMainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, msg, wParam, lParam);
}

TEST(TabStrip, SubclassedWithThePreviousProcedureKept) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = plainMainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "QuorvelSkinTestMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, wc.lpszClassName, "Quorvel 1.51", WS_CAPTION | WS_SYSMENU, 20, 20, 600, 540,
                                nullptr, nullptr, wc.hInstance, nullptr);
    CLanguage language;
    ASSERT_TRUE(language.loadLanguage(QUORVEL_TEST_DATA_DIR "\\interface", "english"));
    auto toolTip = std::make_unique<CToolTip>(main);
    CMainLayout layout;
    HWND pages[4] = {};
    layout.createInterface(main, &language, toolTip.get(), pages);

    HWND tabs = GetDlgItem(main, 112);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(tabs, GWLP_WNDPROC)), TabStripProc);
    const LONG_PTR previous = GetWindowLongPtrA(tabs, GWLP_USERDATA);
    EXPECT_NE(previous, 0);
    EXPECT_NE(previous, reinterpret_cast<LONG_PTR>(TabStripProc));
    // Messages it does not handle reach the tab control.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 4);

    toolTip.reset();
    layout.releaseTrayMenu();
    DestroyWindow(main);
    attachLogEdit(nullptr);
}

} // namespace
