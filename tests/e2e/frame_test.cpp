#include "e2e/e2e.h"

#include "test_paths.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;

namespace {
constexpr int kTrayNotify = 0x1788;
constexpr int kExit = 302;

bool visible(HWND w) {
    return (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0;
}
} // namespace

TEST_F(E2E, MainWindowHasItsClassTitleGeometryAndStyle) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();
    EXPECT_EQ(className(main), "Quorvel");
    EXPECT_EQ(windowText(main), "Quorvel 1.51");
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 540);
    LONG style = GetWindowLongA(main, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(visible(main));
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, SecondCopyRaisesTheFirstAndExitsWithZero) {
    seedSettings();
    QuorvelApp first;
    startIdle(first, "-min");
    EXPECT_FALSE(visible(first.mainWindow()));

    QuorvelApp second;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitExit(), 0);
    EXPECT_TRUE(waitFor([&] { return visible(first.mainWindow()); }));
    EXPECT_FALSE(IsIconic(first.mainWindow()));
    EXPECT_EQ(first.exitProgram(), 0);
}

TEST_F(E2E, AnyCommandLineTextStartsHiddenAndTheTrayIconToggles) {
    seedSettings();
    QuorvelApp app;
    startIdle(app, "whatever");
    HWND main = app.mainWindow();
    EXPECT_FALSE(visible(main));

    SendMessageA(main, kTrayNotify, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(visible(main));
    SendMessageA(main, kTrayNotify, 0, WM_LBUTTONDOWN);
    EXPECT_FALSE(visible(main));
    SendMessageA(main, kTrayNotify, 1, WM_LBUTTONDOWN); // another icon id: nothing
    EXPECT_FALSE(visible(main));
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, CloseAndMinimiseHideToTheTrayAndOnlyExitEnds) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();
    SendMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitFor([&] { return !visible(main); }));
    EXPECT_TRUE(app.running());

    SendMessageA(main, kTrayNotify, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(visible(main));
    app.command(301); // minimise
    EXPECT_TRUE(waitFor([&] { return !visible(main); }));
    EXPECT_TRUE(app.running());

    app.command(kExit, true);
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(E2E, WindowSnapsToWorkAreaEdgesWithinFifteenPixels) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {
        {area.left + 14, area.top + 100, area.left, area.top + 100},
        {area.left + 15, area.top + 100, area.left + 15, area.top + 100},
        {area.right - 600 - 14, area.top + 5, area.right - 600, area.top},
        {area.left + 100, area.bottom - 540 + 14, area.left + 100, area.bottom - 540},
    };
    for (const auto &c : cases) {
        SendMessageA(main, WM_ENTERSIZEMOVE, 0, 0); // a move begins: the work area is read
        SetWindowPos(main, nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(main, WM_EXITSIZEMOVE, 0, 0);
        RECT r;
        GetWindowRect(main, &r);
        EXPECT_EQ(r.left, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(r.right - r.left, 600);
    }
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, CaptionDragWorksFromAnyFreeSpot) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();
    RECT client;
    GetClientRect(main, &client);
    POINT free = {5, client.bottom - 60}; // left of the pages, below the messenger buttons
    ClientToScreen(main, &free);
    LRESULT hit = SendMessageA(main, WM_NCHITTEST, 0, MAKELPARAM(free.x, free.y));
    EXPECT_EQ(hit, HTCAPTION);
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, ClearEmptiesTheLog) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND log = app.control(3, 2);
    ASSERT_NE(log, nullptr);
    SendMessageA(log, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("[00:00:00] something\r\n"));
    click(app.control(3, 3));
    EXPECT_EQ(app.logText(), "");
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, StoredLanguageIsUsedAndAnUnknownOneFallsBackToEnglish) {
    seedSettings();
    writeString(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "Language", "Klingon");
    QuorvelApp app;
    startIdle(app);
    EXPECT_FALSE(windowText(app.control(3, 1)).empty()); // the log title is label 36
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, MissingLanguageFilesAreFatal) {
    // A copy of the program with no "lang" folder beside it.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "quorvel-nolang";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string exe = folder + "\\quorvel.exe";
    ASSERT_TRUE(CopyFileA(QUORVEL_EXE, exe.c_str(), FALSE));

    QuorvelApp app;
    ASSERT_TRUE(app.start("", exe));
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.text.rfind("Fatal error: could not initialize language!", 0), 0u) << box.text;
    EXPECT_EQ(FindWindowA("Quorvel", nullptr), nullptr);
    app.answer(box, IDOK);
    EXPECT_EQ(app.waitExit(), 0);
    DeleteFileA(exe.c_str());
    RemoveDirectoryA(folder.c_str());
}

namespace {
HWND findPopupMenu(DWORD pid) {
    for (HWND w = FindWindowA("#32768", nullptr); w; w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}
} // namespace

TEST_F(E2E, TrayMenuSendsOnlyAChosenCommand) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND main = app.mainWindow();

    PostMessageA(main, kTrayNotify, 0, WM_RBUTTONDOWN);
    ASSERT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) != nullptr; }));
    PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0); // closed without a choice
    EXPECT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) == nullptr; }));
    Sleep(300);
    EXPECT_TRUE(app.running());

    PostMessageA(main, kTrayNotify, 0, WM_RBUTTONDOWN);
    ASSERT_TRUE(waitFor([&] { return findPopupMenu(app.processId()) != nullptr; }));
    PostMessageA(main, WM_KEYDOWN, VK_UP, 0); // the last entry: Exit
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(E2E, EndOfSessionSavesTheSettings) {
    QuorvelApp app;
    ASSERT_TRUE(app.start("-min"));
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box)); // first run
    app.answer(box, IDCANCEL);
    ASSERT_TRUE(app.waitIdle());
    DWORD colour = 0;
    EXPECT_FALSE(readDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "PsBkColor", colour));
    SendMessageA(app.mainWindow(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "PsBkColor", colour));
    EXPECT_EQ(colour, 0xEFE8E2u);
}

TEST_F(E2E, TheRobotAndOptionsPagesAreMadeOnFirstShowAndShowWhatCameBefore) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "DaderCloseAll", 1);
    QuorvelApp app;
    startIdle(app);
    EXPECT_EQ(app.findPage(1), nullptr) << "no robot page controls before it is shown";
    EXPECT_EQ(app.findPage(2), nullptr) << "no options page controls before it is shown";
    app.command(ID_MNU_ROBOT); // the robot switched on from the menu before its page exists
    EXPECT_TRUE(isChecked(app.control(1, ID_CHK_DADER)));
    EXPECT_TRUE(isChecked(app.control(2, ID_CHK_ROBBYCLOSEALL)));
    EXPECT_TRUE(IsWindowVisible(app.page(0))) << "the status page is shown again";
    app.command(ID_MNU_ROBOT);
    EXPECT_FALSE(isChecked(app.control(1, ID_CHK_DADER)));
    EXPECT_EQ(app.exitProgram(), 0);
}
