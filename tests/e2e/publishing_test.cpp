// The status cycle from end to end: quorvel.exe publishing to the Yahoo!
// Messenger double, with the web status plug-in's stand-in beside it.
#include "e2e/e2e.h"

#include "doubles/winamp/player_double_control.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <cstdio>
#include <string>
#include <utility>

using namespace e2e;
using double_log::hex;
using double_log::wideHex;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
const std::string kOpen = "slot3 {00000000-0000-0000-0000-000000000000}\n";
constexpr int kStatus = 0;
constexpr UINT_PTR kFloodTimer = 3, kRotateTimer = 4;
constexpr char kBuiltVelunta[] = QUORVEL_DOUBLES_DIR "\\Velunta.dll";
constexpr char kVeluntaBesideProgram[] = QUORVEL_DIST_DIR "\\Velunta.dll";

std::string registryText(const char *name) {
    return yahoo_double::customMessage(name);
}

} // namespace

class Publishing : public E2E {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0); // no player, no reader
        for (const char *m : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        // The plug-in stand-in lies beside the program and writes what it is told here.
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        veluntaLog_ = std::string(temp) + "quorvel_velunta_" + std::to_string(GetCurrentProcessId()) + ".log";
        DeleteFileA(veluntaLog_.c_str());
        SetEnvironmentVariableA("QUORVEL_VELUNTA_LOG", veluntaLog_.c_str());
        ASSERT_TRUE(CopyFileA(kBuiltVelunta, kVeluntaBesideProgram, FALSE));
    }

    void TearDown() override {
        app.kill();
        messenger.stop();
        yahoo_double::wipeRegistry();
        DeleteFileA(veluntaLog_.c_str());
        DeleteFileA(kVeluntaBesideProgram);
    }

    void startBoth(const std::string &messengerArgs = "--reg-id john") {
        ASSERT_TRUE(messenger.start(messengerArgs));
        startIdle(app);
        // A signed-in messenger's COM object is asked for at start, on a worker.
        if (messengerArgs.find("--signed-out") == std::string::npos) {
            ASSERT_TRUE(waitFor([&] { return messenger.received() == kOpen; })) << messenger.received();
        }
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // Publishes once now, as a touch of the Yahoo icon list does (no timers involved).
    void publishOnce(const std::string &tmpl, int type = -1) {
        SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tmpl.c_str()));
        if (type >= 0)
            SendMessageA(status(ID_CMB_YICON), CB_SETCURSEL, static_cast<WPARAM>(type), 0);
        SendMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(status(ID_CMB_YICON)));
    }

    std::string velunta() const { return double_log::readShared(veluntaLog_); }

    QuorvelApp app;
    yahoo_double::Process messenger;
    std::string veluntaLog_;
};

TEST_F(Publishing, PlainTemplateGoesThroughTheCustomMessageAndIsLogged) {
    startBoth();
    setText(status(ID_CMB_STATUS), "hello world");
    click(status(ID_RAD_SETPS));
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n");
    EXPECT_EQ(registryText("5"), "hello world");
    EXPECT_EQ(registryText("away msg"), "hello world");
    EXPECT_NE(app.logText().find("] Status set: hello world\r\n"), std::string::npos) << app.logText();
    EXPECT_EQ(app.statusBarText(1), "hello world");
    EXPECT_EQ(app.statusBarText(0), "john");
    EXPECT_FALSE(IsWindowEnabled(status(ID_BTN_OK)));

    Sleep(3300); // two more cycles with the same text
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n");
    EXPECT_EQ(comboItems(status(ID_CMB_STATUS)).size(), 7u); // the template joined the list
}

TEST_F(Publishing, TypesChooseTheBusyFlagAndTheYahooMarkers) {
    startBoth();
    struct Case {
        int type;
        const char *text;
        std::string stored;
        DWORD dnd;
    } cases[] = {
        {1, "in a meeting", "in a meeting", 1},
        {0, "plain", "plain", 0},
        {2, "idle", std::string("idle\x02\x03"), 0},
        {3, "webcam", std::string("webcam\xA0\xA0"), 0},
    };
    std::string expected = kOpen;
    for (const Case &c : cases) {
        SendMessageA(app.mainWindow(), WM_TIMER, kFloodTimer, 0); // keep flood control out of this
        publishOnce(c.text, c.type);
        expected += "command 392 0\n";
        EXPECT_EQ(messenger.received(), expected) << c.type;
        EXPECT_EQ(registryText("5"), c.stored) << c.type;
        DWORD dnd = 99;
        readDword(HKEY_CURRENT_USER, yahoo_double::kCustomMsgs, "5_DND", dnd);
        EXPECT_EQ(dnd, c.dnd) << c.type;
        EXPECT_EQ(app.statusBarText(1), c.text) << c.type; // the status bar has no markers
    }
}

TEST_F(Publishing, FloodControlHoldsTheFourthChangeUntilATick) {
    startBoth();
    for (const char *t : {"one", "two", "three", "four"})
        publishOnce(t, 0);
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\ncommand 392 0\ncommand 392 0\n");
    EXPECT_EQ(registryText("5"), "three");
    SendMessageA(app.mainWindow(), WM_TIMER, kFloodTimer, 0);
    publishOnce("four", 0);
    EXPECT_EQ(registryText("5"), "four");
}

TEST_F(Publishing, NothingGoesToASignedOutMessengerUntilItSignsIn) {
    startBoth("--reg-id john --signed-out");
    publishOnce("anyone there", 0);
    EXPECT_EQ(messenger.received(), "");
    messenger.setSignedOut(false);
    publishOnce("anyone there", 0);
    // The text needs no COM object: it goes at once, while the object is made on a worker.
    std::string got;
    EXPECT_TRUE(waitFor([&] {
        got = messenger.received();
        return got == kOpen + "command 392 0\n" || got == "command 392 0\n" + kOpen;
    })) << got;
}

TEST_F(Publishing, PrefixesChooseTheTypeAndOthersStayText) {
    startBoth();
    publishOnce("/b busy now", 0);
    EXPECT_EQ(comboSelection(status(ID_CMB_YICON)), 1);
    EXPECT_EQ(registryText("5"), "busy now");
    EXPECT_EQ(app.statusBarText(1), "/b busy now"); // the whole text, prefix included

    publishOnce("/x hello", 0);
    EXPECT_EQ(registryText("5"), "/x hello");
    EXPECT_EQ(comboSelection(status(ID_CMB_YICON)), 0);
}

TEST_F(Publishing, AlternativeTemplatesForNoPlayerAndElapsedTime) {
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 1); // detection finds nothing: no reader
    startBoth();
    click(status(ID_CHK_NOPLAYER));
    SendMessageA(status(ID_EDT_NOPLAYER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("quiet here"));
    publishOnce("%mT%", 0);
    EXPECT_EQ(registryText("5"), "quiet here");

    // A finished countdown wins over everything.
    click(status(ID_CHK_ZEROTIME));
    SendMessageA(status(ID_EDT_TIMEUP), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("back now"));
    click(status(ID_BTN_FROMZERO)); // count 1; the next second takes it to 0
    EXPECT_TRUE(waitFor(
        [&] {
            publishOnce("%mT%", 0);
            return registryText("5") == "back now";
        },
        5000));
}

TEST_F(Publishing, AvailableStopsTheCycleAndDisablesThePageForFiveSeconds) {
    writeDword(HKEY_CURRENT_USER, kSettings, "Plugin00", 1);
    startBoth();
    setText(status(ID_CMB_STATUS), "working");
    click(status(ID_RAD_SETPS));
    EXPECT_EQ(velunta(), "updateStatus 0 " + hex("working") + "\n");

    PostMessageA(status(ID_RAD_AVAILABLE), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitFor([&] { return !IsWindowEnabled(app.page(kStatus)); }));
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\ncommand 32926 0\n");
    EXPECT_EQ(velunta(), "updateStatus 0 " + hex("working") + "\nupdateStatus 0 \n");
    EXPECT_TRUE(waitFor([&] { return IsWindowEnabled(app.page(kStatus)) != FALSE; }, 8000));
    SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"));
    Sleep(1700); // a cycle would have run by now
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\ncommand 32926 0\n");

    EXPECT_EQ(app.exitProgram(), 0); // in the available mode nothing is sent at exit
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\ncommand 32926 0\n");
}

TEST_F(Publishing, StandardStatusesAndExitSendTheirCommands) {
    startBoth();
    pickComboItem(status(ID_CMB_YSTATUS), 3);
    EXPECT_TRUE(isChecked(status(ID_RAD_STANDARD)));
    EXPECT_FALSE(IsWindowVisible(status(ID_BTN_OK)));
    EXPECT_EQ(messenger.received(), kOpen + "command 379 0\n");
    EXPECT_EQ(app.exitProgram(), 0);
    EXPECT_EQ(messenger.received(), kOpen + "command 379 0\ncommand 376 0\n");
}

TEST_F(Publishing, MessageLinesRotateInOrderAndFeedTheTemplate) {
    const std::string path = std::string(QUORVEL_TEST_DATA_DIR) + "\\three-lines.txt";
    writeString(HKEY_CURRENT_USER, kSettings, "LastMsgFile", path);
    startBoth();
    HWND lines = status(ID_CMB_MSGLINES);
    EXPECT_EQ(comboSelection(lines), CB_ERR);
    const int want[] = {0, 1, 2, 3, 0};
    for (int w : want) {
        SendMessageA(app.page(kStatus), WM_TIMER, kRotateTimer, 0);
        EXPECT_EQ(comboSelection(lines), w);
    }
    publishOnce("says: %msg%", 0);
    EXPECT_EQ(registryText("5"), "says: first line");

    // The interval field drives the timer: 1 second.
    setText(status(ID_EDT_MSGINTERVAL), "1");
    EXPECT_TRUE(waitFor([&] { return comboSelection(lines) == 1; }, 3000));
}

TEST_F(Publishing, AMessageLineChosenInTheListFeedsTheTemplateAndTheRotationGoesOnFromIt) {
    const std::string path = std::string(QUORVEL_TEST_DATA_DIR) + "\\three-lines.txt";
    writeString(HKEY_CURRENT_USER, kSettings, "LastMsgFile", path);
    startBoth();
    HWND lines = status(ID_CMB_MSGLINES);
    pickComboItem(lines, 2);
    publishOnce("says: %msg%", 0);
    EXPECT_EQ(registryText("5"), "says: third");
    SendMessageA(app.page(kStatus), WM_TIMER, kRotateTimer, 0);
    EXPECT_EQ(comboSelection(lines), 3);
    pickComboItem(lines, 0);
    SendMessageA(app.page(kStatus), WM_TIMER, kRotateTimer, 0);
    EXPECT_EQ(comboSelection(lines), 1);
    publishOnce("says: %msg%", 0);
    EXPECT_EQ(registryText("5"), "says: second  line"); // %mT% without a player
}

TEST_F(Publishing, AFailedRegistryWriteSwitchesYahooOff) {
    // Wine refuses a lasting key under a volatile one: "Custom Msgs" cannot be created.
    HKEY volatileKey;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Yahoo\\Pager\\profiles\\john", 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(volatileKey);
    startBoth();
    ASSERT_TRUE(isChecked(app.mainControl(ID_CHK_USEYM)));
    SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    PostMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(status(ID_CMB_YICON)));
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel 1.51");
    EXPECT_NE(box.text.find("DAROder::schimbaStatus ()"), std::string::npos) << box.text;
    EXPECT_FALSE(isChecked(app.mainControl(ID_CHK_USEYM))) << "unticked before the box shows";
    app.answer(box, IDOK);
    EXPECT_FALSE(isChecked(app.mainControl(ID_CHK_USEYM)));
    EXPECT_FALSE(IsWindowEnabled(status(ID_CMB_YICON)));
    // Saved as a change of the box is.
    DWORD useYahoo = 1;
    EXPECT_TRUE(waitFor([&] {
        return readDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "UseYM", useYahoo) && useYahoo == 0;
    })) << useYahoo;
}

TEST_F(Publishing, SwitchingYahooOffAndOnSendsTheSameTextAgain) {
    startBoth();
    publishOnce("same", 0);
    publishOnce("same", 0);
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n");
    click(app.mainControl(ID_CHK_USEYM));
    publishOnce("same", 0);
    click(app.mainControl(ID_CHK_USEYM));
    // Switched on again, the target asks for the object anew.
    EXPECT_TRUE(waitFor([&] { return messenger.received() == kOpen + "command 392 0\n" + kOpen; }));
    publishOnce("same", 0);
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n" + kOpen + "command 392 0\n");
}

TEST_F(Publishing, ClockButtonsSetTheCountTheMacrosShow) {
    startBoth();
    click(status(ID_CHK_COUNTUP)); // counting up keeps the minutes still for a while
    setText(status(ID_EDT_CDDAYS), "0");
    setText(status(ID_EDT_CDHOURS), "1");
    setText(status(ID_EDT_CDMINS), "30");
    click(status(ID_BTN_SETDURATION));
    publishOnce("%rD%d %rH%h %rM%m", 0);
    EXPECT_EQ(registryText("5"), "0d 1h 30m");

    // A month 13 is no date: the clock stands at 0, and the date fields lock.
    setText(status(ID_EDT_TGYEAR), "2030");
    setText(status(ID_EDT_TGMONTH), "13");
    click(status(ID_BTN_SETTARGET));
    publishOnce("%rD%-%rH%-%rM%-%rS%", 0);
    EXPECT_EQ(registryText("5"), "0-0-00-00");
    EXPECT_FALSE(IsWindowEnabled(status(ID_EDT_TGMONTH)));
    EXPECT_FALSE(IsWindowEnabled(status(ID_BTN_SETTARGET)));

    // Ten minutes ahead.
    click(status(ID_BTN_FROMZERO));
    EXPECT_TRUE(IsWindowEnabled(status(ID_EDT_TGMONTH)));
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    t.QuadPart += 10ull * 60 * 10000000;
    ft = {t.LowPart, t.HighPart};
    SYSTEMTIME ahead;
    FileTimeToSystemTime(&ft, &ahead);
    for (auto [id, value] : {std::pair{ID_EDT_TGYEAR, ahead.wYear}, {ID_EDT_TGMONTH, ahead.wMonth},
                             {ID_EDT_TGDAY, ahead.wDay}, {ID_EDT_TGHOUR, ahead.wHour}, {ID_EDT_TGMIN, ahead.wMinute}})
        setText(status(id), std::to_string(value));
    click(status(ID_CHK_COUNTUP)); // a countdown again
    click(status(ID_BTN_SETTARGET));
    publishOnce("%rH%:%rM%", 0);
    const std::string shown = registryText("5");
    EXPECT_TRUE(shown == "0:09" || shown == "0:10") << shown;
}

TEST_F(Publishing, HelpAndAboutBoxes) {
    ASSERT_TRUE(DeleteFileA(QUORVEL_DIST_DIR "\\hlp\\index.html"));
    ASSERT_TRUE(RemoveDirectoryA(QUORVEL_DIST_DIR "\\hlp"));
    startBoth();
    app.command(312, true); // the help folder is gone
    MessageBoxInfo box;
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Uhm...");
    EXPECT_EQ(box.text, "I think the Help files are not installed!...");
    app.answer(box, IDOK);

    app.command(305, true);
    ASSERT_TRUE(app.waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.text.rfind("Quorvel 1.51\n\n", 0), 0u) << box.text;
    app.answer(box, IDOK);
}

TEST_F(Publishing, ALibraryPlantedInTheWorkingFolderOrOnThePathIsNeverLoaded) {
    // The plug-in stand-in lies only in the folder Quorvel is started from, which is also on the PATH.
    ASSERT_TRUE(DeleteFileA(kVeluntaBesideProgram));
    char path[8192];
    DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
    const std::string original(path, n < sizeof path ? n : 0);
    SetEnvironmentVariableA("PATH", (std::string(QUORVEL_DOUBLES_DIR) + ";" + original).c_str());
    writeDword(HKEY_CURRENT_USER, kSettings, "Plugin00", 1);
    ASSERT_TRUE(messenger.start("--reg-id john"));
    ASSERT_TRUE(app.start("", "", QUORVEL_DOUBLES_DIR));
    ASSERT_TRUE(app.waitIdle());
    SetEnvironmentVariableA("PATH", original.c_str());
    publishOnce("planted?", 0);
    EXPECT_EQ(registryText("5"), "planted?");
    EXPECT_EQ(velunta(), "");
}

TEST_F(Publishing, LogLinesAreStampedAndNewestFirst) {
    startBoth();
    publishOnce("first", 0);
    publishOnce("second", 0);
    const std::string log = app.logText();
    // "[hh:mm:ss] text\r\n", the newest line on top
    auto stamped = [](const std::string &line, const std::string &text) {
        return line.size() == 11 + text.size() + 2 && line[0] == '[' && line[3] == ':' && line[6] == ':' &&
               line[9] == ']' && line[10] == ' ' && line.compare(11, text.size(), text) == 0 &&
               line.compare(line.size() - 2, 2, "\r\n") == 0;
    };
    const size_t firstEnd = log.find("\r\n") + 2;
    const size_t secondEnd = log.find("\r\n", firstEnd) + 2;
    EXPECT_TRUE(stamped(log.substr(0, firstEnd), "Status set: second")) << log;
    EXPECT_TRUE(stamped(log.substr(firstEnd, secondEnd - firstEnd), "Status set: first")) << log;
}

TEST_F(Publishing, MusicTemplateWithAPlayingWinampGoesThroughTheComServer) {
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 1);
    player_double::Process winamp;
    ASSERT_TRUE(winamp.start("state 1;length 200000;position 1000;count 1;index 0;title 0 Song"));
    startBoth();
    ASSERT_TRUE(waitFor([&] { return app.logText().find("] Winamp session started\r\n") != std::string::npos; },
                        5000));
    setText(status(ID_CMB_STATUS), "/m %mT%");
    click(status(ID_RAD_SETPS));
    EXPECT_EQ(windowText(status(ID_CMB_YICON)), "/m Music (headphones)");
    EXPECT_EQ(messenger.received(),
              kOpen + "slot5 111 " + wideHex("3\x04" "100\x04" "Song\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
                  "\nposted 46029 0\n");
    EXPECT_NE(app.logText().find("] Status set: /m Song\r\n"), std::string::npos) << app.logText();
    EXPECT_EQ(app.statusBarText(1), "/m Song");

    // The player closes: the next cycle notices, and detection starts over.
    winamp.stop();
    EXPECT_TRUE(waitFor([&] { return app.logText().find("] Winamp session ended\r\n") != std::string::npos; },
                        5000))
        << app.logText();
    EXPECT_TRUE(waitFor([&] { return comboSelection(status(ID_CMB_PLAYER)) == 0; }, 3000));
}
