// The status box's edit and list and the robot's answer edits, subclassed by
// the interface, driven with the messages a user's clicks and drags send.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "test_paths.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/pages.h"
#include "ui/subclass.h"
#include "ui/tooltip.h"
#include "base/activity_log.h"

#include <memory>
#include <string>

namespace {

const char kClass[] = "QuorvelStatusBoxTest";

struct Ui {
    HWND main = nullptr;
    HWND pages[kPageCount] = {};
    CLanguage language;
    std::unique_ptr<CToolTip> toolTip;
    CMainLayout layout;

    Ui() {
        static const bool registered = [] {
            INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
            InitCommonControlsEx(&controls);
            WNDCLASSA wc = {};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = kClass;
            return RegisterClassA(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        main = CreateWindowExA(0, kClass, "Quorvel 1.51", WS_CAPTION | WS_SYSMENU, 20, 20, 600, 540, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_TRUE(language.loadLanguage(QUORVEL_TEST_DATA_DIR "\\interface", "english"));
        toolTip = std::make_unique<CToolTip>(main);
        layout.createInterface(main, &language, toolTip.get(), pages);
        for (int n : {1, 2})
            layout.buildPage(n, main, &language, toolTip.get(), pages[n]);
    }
    ~Ui() {
        toolTip.reset();
        layout.releaseTrayMenu();
        DestroyWindow(main);
        attachLogEdit(nullptr);
    }
    HWND statusBox() const { return GetDlgItem(pages[kStatusPage], ID_CMB_STATUS); }
    HWND statusEdit() const { return FindWindowExA(statusBox(), nullptr, "EDIT", nullptr); }
    HWND statusList() const {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        return GetComboBoxInfo(statusBox(), &info) ? info.hwndList : nullptr;
    }
};

std::string textOf(HWND window) {
    char text[300] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

SIZE windowSize(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

class StatusBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui = new Ui; }
    static void TearDownTestSuite() {
        delete ui;
        ui = nullptr;
    }
    static Ui *ui;
};
Ui *StatusBoxTest::ui = nullptr;

} // namespace

TEST_F(StatusBoxTest, SubclassesKeepThePreviousProcedure) {
    struct Case {
        const char *what;
        HWND window;
        WNDPROC procedure;
    } cases[] = {
        {"status edit", ui->statusEdit(), MacroEditProc},
        {"answer", GetDlgItem(ui->pages[kRobotPage], ID_EDT_ANSWERTEXT), MacroEditProc},
        {"buzz answer", GetDlgItem(ui->pages[kRobotPage], ID_EDT_BUZZANSWER), MacroEditProc},
        {"status list", ui->statusList(), StatusListProc},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.window, nullptr) << c.what;
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(c.window, GWLP_WNDPROC)), c.procedure) << c.what;
        const LONG_PTR previous = GetWindowLongPtrA(c.window, GWLP_USERDATA);
        EXPECT_NE(previous, 0) << c.what;
        EXPECT_NE(previous, reinterpret_cast<LONG_PTR>(c.procedure)) << c.what;
    }
    HWND list = ui->statusList();
    EXPECT_TRUE(GetWindowLongPtrA(list, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 1000);
}

// The menu's command reaches the edit, which types the text at the caret.
TEST_F(StatusBoxTest, ChoiceIsTypedAtTheCaretReplacingTheSelection) {
    HWND answer = GetDlgItem(ui->pages[kRobotPage], ID_EDT_ANSWERTEXT);
    struct Case {
        HWND edit;
        const char *before;
        int selFrom, selTo;
        int command;
        const char *after;
    } cases[] = {
        {ui->statusEdit(), "now ", 4, 4, 100, "now %cH%:%cM%"},
        {ui->statusEdit(), "a XX b", 2, 4, 14, "a %mT% b"},       // the selection goes
        {ui->statusEdit(), "", 0, 0, 1, "%msg%"},
        {ui->statusEdit(), "x", 1, 1, 103, "x%mTB% %mT% [%mD%] - %mVer%"},
        {answer, "Hi ", 3, 3, 23, "Hi %name%"},
        {answer, "Hi ", 0, 0, 22, "%ID%Hi "},
        {answer, "same", 4, 4, 24, "same"},   // not a command of the menu
        {answer, "same", 4, 4, 99, "same"},
        {answer, "same", 4, 4, 104, "same"},
    };
    for (const auto &c : cases) {
        SetWindowTextA(c.edit, c.before);
        SendMessageA(c.edit, EM_SETSEL, static_cast<WPARAM>(c.selFrom), c.selTo);
        SendMessageA(c.edit, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        EXPECT_EQ(textOf(c.edit), c.after) << c.command;
        // Not undoable: the insertion leaves nothing to undo.
        EXPECT_EQ(SendMessageA(c.edit, EM_CANUNDO, 0, 0), 0) << c.command;
    }
}

TEST_F(StatusBoxTest, ListKeepsTheSizeDraggedTo) {
    HWND list = ui->statusList();
    // Every drop-down asks the list to find the edit's text first: the list
    // then takes the kept size, 460 x 200 at first.
    SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(""));
    SIZE s = windowSize(list);
    EXPECT_EQ(s.cx, 460);
    EXPECT_EQ(s.cy, 200);

    struct Case {
        int w, h;        // dragged to
        int keptW, keptH; // the next drop-down's size
    } cases[] = {
        {600, 300, 600, 300},
        {350, 120, 350, 120}, // the least size of the list's frame
        {300, 100, 350, 120}, // smaller is refused by the system
    };
    for (const auto &c : cases) {
        SetWindowPos(list, nullptr, 0, 0, c.w, c.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(SendMessageA(list, WM_EXITSIZEMOVE, 0, 0), 0);
        SetWindowPos(list, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(""));
        s = windowSize(list);
        EXPECT_EQ(s.cx, c.keptW) << c.w << "x" << c.h;
        EXPECT_EQ(s.cy, c.keptH) << c.w << "x" << c.h;
    }

    MINMAXINFO info = {};
    SendMessageA(list, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 350);
    EXPECT_EQ(info.ptMinTrackSize.y, 120);

    // The cursor follows the kept size: 345 x 115 now.
    struct Point {
        int x, y;
        LPCSTR cursor;
    } points[] = {
        {-2, 10, IDC_SIZEWE},  {343, 10, IDC_SIZEWE}, {341, 10, IDC_ARROW},
        {100, 113, IDC_SIZENS}, {100, -1, IDC_SIZENS}, {100, 10, IDC_ARROW},
    };
    for (const auto &p : points) {
        SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, p.cursor)) << p.x << "," << p.y;
    }
}
