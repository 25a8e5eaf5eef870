// Player detection and choice, with the Winamp and QCD doubles beside Quorvel.
#include "e2e/e2e.h"

#include "doubles/winamp/player_double_control.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;
using player_double::Process;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0;

bool logHas(const QuorvelApp &app, const std::string &line) {
    return app.logText().find("] " + line + "\r\n") != std::string::npos;
}

// Answers a message at once, as a program that is not blocked does.
bool answersQuickly(HWND window) {
    DWORD_PTR result = 0;
    const DWORD start = GetTickCount();
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) &&
           GetTickCount() - start < 1000;
}
} // namespace

TEST_F(E2E, AutoDetectionPicksUpARunningWinamp) {
    seedSettings(); // auto-detection on by default
    Process winamp;
    ASSERT_TRUE(winamp.start());
    QuorvelApp app;
    startIdle(app);
    HWND combo = app.control(kStatus, ID_CMB_PLAYER);
    EXPECT_TRUE(waitFor([&] { return logHas(app, "Winamp session started"); }, 5000)) << app.logText();
    EXPECT_TRUE(waitFor([&] { return windowText(combo) == "Winamp"; }, 2000)) << windowText(combo);
    EXPECT_EQ(comboSelection(combo), 1);
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, AutoDetectionPicksUpAPlayerStartedLater) {
    seedSettings();
    QuorvelApp app;
    startIdle(app);
    HWND combo = app.control(kStatus, ID_CMB_PLAYER);
    EXPECT_EQ(comboSelection(combo), 0);
    Process winamp;
    ASSERT_TRUE(winamp.start());
    // The one-second tick runs the detection again.
    EXPECT_TRUE(waitFor([&] { return logHas(app, "Winamp session started"); }, 3000)) << app.logText();
    // The log line comes while the detection still talks to the player; the
    // combo follows once it is over.
    EXPECT_TRUE(waitFor([&] { return windowText(combo) == "Winamp"; }, 2000)) << windowText(combo);
    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(E2E, QcdWinsAutoDetectionOverWinamp) {
    seedSettings();
    Process winamp, qcd("qcd.exe");
    ASSERT_TRUE(winamp.start());
    ASSERT_TRUE(qcd.start());
    QuorvelApp app;
    startIdle(app);
    HWND combo = app.control(kStatus, ID_CMB_PLAYER);
    EXPECT_TRUE(waitFor([&] { return logHas(app, "QCD session started"); }, 5000)) << app.logText();
    EXPECT_TRUE(waitFor([&] { return windowText(combo) == "QCD"; }, 2000)) << windowText(combo);
    EXPECT_FALSE(logHas(app, "Winamp session started")) << app.logText();
    EXPECT_EQ(app.exitProgram(), 0);
}

// Detection asks the hung double for its version: the request is given up
// after a short wait and Quorvel goes on answering.
TEST_F(E2E, HungWinampDoesNotFreezeQuorvel) {
    seedSettings();
    Process winamp;
    ASSERT_TRUE(winamp.start("hang-after 0; hang-ms 30000"));
    QuorvelApp app;
    startIdle(app);
    EXPECT_TRUE(waitFor([&] { return logHas(app, "Winamp session started"); }, 5000)) << app.logText();
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 3000) {
        ASSERT_TRUE(answersQuickly(app.mainWindow()));
        Sleep(200);
    }
    EXPECT_EQ(windowText(app.control(kStatus, ID_CMB_PLAYER)), "Winamp");
    EXPECT_EQ(app.exitProgram(), 0);
    winamp.kill();
}

TEST_F(E2E, ChoosingAPlayerThatIsNotRunningShowsMessage3WithItsName) {
    seedSettings();
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
    QuorvelApp app;
    startIdle(app);
    HWND combo = app.control(kStatus, ID_CMB_PLAYER);
    struct Case {
        int id;
        const char *name;
    } cases[] = {{1, "Winamp"}, {7, "QCD"}, {3, "* foobar2000"}};
    for (const Case &c : cases) {
        // Posted: the box keeps Quorvel busy until it is answered.
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(c.id), 0);
        PostMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_PLAYER, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        MessageBoxInfo box;
        ASSERT_TRUE(app.waitMessageBox(box)) << c.name;
        EXPECT_EQ(box.caption, "Quorvel 1.51");
        EXPECT_EQ(box.text.rfind(std::string(c.name) + " was not found.", 0), 0u) << box.text;
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
        ASSERT_TRUE(app.answer(box, IDOK));
        EXPECT_EQ(comboSelection(combo), c.id); // the choice stays
    }
    // A running player is taken without a word.
    Process winamp;
    ASSERT_TRUE(winamp.start());
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    PostMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_PLAYER, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_TRUE(waitFor([&] { return logHas(app, "Winamp session started"); }, 5000)) << app.logText();
    MessageBoxInfo box;
    EXPECT_FALSE(app.findMessageBox(box)) << box.text;
    EXPECT_EQ(app.exitProgram(), 0);
}
