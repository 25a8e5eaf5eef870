// One status, five messengers: quorvel.exe publishing to the doubles of
// Yahoo! Messenger, Google Talk, MSN Messenger, Trillian and Skype at once,
// each by its own rules, checked byte for byte from outside.
#include "e2e/e2e.h"
#include "e2e/messenger_lines.h"

#include "doubles/complayers/com_player_double_control.h"
#include "doubles/googletalk/googletalk_double.h"
#include "doubles/messenger_common/double_process.h"
#include "doubles/msn/msn_double.h"
#include "doubles/ostrevan/ostrevan_double.h"
#include "doubles/skype/skype_double.h"
#include "doubles/titleplayer/titleplayer_control.h"
#include "doubles/winamp/player_double_control.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;
using double_log::hex;
using double_log::wideHex;
using namespace messenger_lines;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
const std::string kOpen = "slot3 {00000000-0000-0000-0000-000000000000}\n";
constexpr int kStatus = 0;
constexpr UINT_PTR kSetStatusTimer = 2, kFloodTimer = 3;
constexpr char kBridgeBesideProgram[] = QUORVEL_DIST_DIR "\\Ostrevan.dll";
} // namespace

class Messengers : public E2E {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        bridgeLog_ = std::string(temp) + "quorvel_ostrevan_" + std::to_string(GetCurrentProcessId()) + ".log";
        DeleteFileA(bridgeLog_.c_str());
        SetEnvironmentVariableA(ostrevan_double::kLogVariable, bridgeLog_.c_str());
    }

    void TearDown() override {
        app.kill();
        for (messenger_double::Process *p : {&talk, &msn, &skype})
            p->stop();
        yahoo.stop();
        yahoo_double::wipeRegistry();
        DeleteFileA(bridgeLog_.c_str());
        SetEnvironmentVariableA(ostrevan_double::kLogVariable, nullptr);
    }

    // All five messengers running, Quorvel started with every target on and
    // Skype attached; the doubles' logs start empty.
    void startAll(const std::string &skypeArgs = "") {
        ASSERT_TRUE(yahoo.start("--reg-id john"));
        ASSERT_TRUE(talk.start());
        ASSERT_TRUE(msn.start());
        ASSERT_TRUE(skype.start(skypeArgs));
        startIdle(app);
        ASSERT_TRUE(waitFor([&] { return logHas("Connected to Skype..."); })) << app.logText();
        // Loading the saved statuses of the signed-in ID opens Yahoo! Messenger's interface at start.
        EXPECT_TRUE(waitFor([&] { return yahoo.received() == kOpen; })) << yahoo.received();
        clearLogs();
    }

    void clearLogs() {
        yahoo.received();
        yahoo.clearLog();
        for (messenger_double::Process *p : {&talk, &msn, &skype}) {
            p->ping();
            p->clearLog();
        }
        DeleteFileA(bridgeLog_.c_str());
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // Publishes once now, as a touch of the Yahoo icon list does (no timers involved).
    void publishOnce(const std::string &tmpl, int type = 0) {
        SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tmpl.c_str()));
        SendMessageA(status(ID_CMB_YICON), CB_SETCURSEL, static_cast<WPARAM>(type), 0);
        SendMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(status(ID_CMB_YICON)));
    }

    void floodTick() { SendMessageA(app.mainWindow(), WM_TIMER, kFloodTimer, 0); }

    bool logHas(const std::string &line) const {
        return app.logText().find("] " + line + "\r\n") != std::string::npos;
    }
    size_t logCount(const std::string &line) const {
        const std::string log = app.logText(), needle = "] " + line + "\r\n";
        size_t n = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
            ++n;
        return n;
    }

    std::string trillian() const { return double_log::readShared(bridgeLog_); }

    // What each messenger received since the logs were cleared.
    struct Received {
        std::string yahoo, talk, msn, trillian, skype;
    };
    Received received() { return {yahoo.received(), talk.received(), msn.received(), trillian(), skype.received()}; }
    void expectReceived(const Received &want, const char *when) {
        const Received got = received();
        EXPECT_EQ(got.yahoo, want.yahoo) << when;
        EXPECT_EQ(got.talk, want.talk) << when;
        EXPECT_EQ(got.msn, want.msn) << when;
        EXPECT_EQ(got.trillian, want.trillian) << when;
        EXPECT_EQ(got.skype, want.skype) << when;
    }

    QuorvelApp app;
    yahoo_double::Process yahoo;
    messenger_double::Process talk{googletalk_double::kExe, googletalk_double::kMainClass};
    messenger_double::Process msn{msn_double::kExe, msn_double::kUiManagerClass};
    messenger_double::Process skype{skype_double::kExe, skype_double::kWindowClass};
    std::string bridgeLog_;
};

TEST_F(Messengers, OneChangeReachesAllFiveAndAnUnchangedOneNothing) {
    startAll();
    publishOnce("/b in a meeting");
    const Received once{"command 392 0\n", talkStatus("in a meeting"), msnStatus("in a meeting"),
                        trillianStatus("in a meeting"), skypeMood("in a meeting")};
    expectReceived(once, "first");
    EXPECT_EQ(comboSelection(status(ID_CMB_YICON)), 1);
    EXPECT_EQ(logCount("Status set: /b in a meeting"), 1u) << app.logText();
    EXPECT_EQ(app.statusBarText(1), "/b in a meeting");

    publishOnce("/b in a meeting", 1);
    expectReceived(once, "unchanged");
    EXPECT_EQ(logCount("Status set: /b in a meeting"), 1u) << app.logText();
}

TEST_F(Messengers, FloodControlHoldsYahooAndSkypeEachOnTheirOwn) {
    startAll();
    for (const char *t : {"one", "two", "three", "four", "five"})
        publishOnce(t);
    const std::string yahooThree = "command 392 0\ncommand 392 0\ncommand 392 0\n";
    const std::string skypeThree = skypeMood("one") + skypeMood("two") + skypeMood("three");
    Received want{yahooThree,
                  talkStatus("one") + talkStatus("two") + talkStatus("three") + talkStatus("four") +
                      talkStatus("five"),
                  msnStatus("one") + msnStatus("two") + msnStatus("three") + msnStatus("four") + msnStatus("five"),
                  trillianStatus("one") + trillianStatus("two") + trillianStatus("three") +
                      trillianStatus("four") + trillianStatus("five"),
                  skypeThree};
    expectReceived(want, "five quick changes");

    // One tick lets one more through on each limited target; the others have it already.
    floodTick();
    publishOnce("five");
    want.yahoo += "command 392 0\n";
    want.skype += skypeMood("five");
    expectReceived(want, "after a tick");
}

TEST_F(Messengers, SwitchingOneOffRestoresItAndTheOthersGoOn) {
    startAll();
    publishOnce("before");
    Received want{"command 392 0\n", talkStatus("before"), msnStatus("before"), trillianStatus("before"),
                  skypeMood("before")};
    expectReceived(want, "all on");

    click(app.mainControl(ID_CHK_USEGT));
    want.talk += talkStatus("Available");
    click(app.mainControl(ID_CHK_USEMSN));
    want.msn += kMsnCleared;
    EXPECT_FALSE(IsWindowEnabled(status(ID_CMB_MSNICON)));
    click(app.mainControl(ID_CHK_USETRILLIAN));
    want.trillian += trillianStatus("Available");
    expectReceived(want, "three switched off");

    publishOnce("after");
    want.yahoo += "command 392 0\n";
    want.skype += skypeMood("after");
    expectReceived(want, "two still on");

    click(status(ID_RAD_SETPS)); // out of the available mode, in which Skype's mood would stay
    click(app.mainControl(ID_CHK_USESKYPE));
    want.skype += skypeMood("");
    click(app.mainControl(ID_CHK_USEMSN));
    EXPECT_TRUE(IsWindowEnabled(status(ID_CMB_MSNICON)));
    publishOnce("after");
    want.msn += msnStatus("after"); // a new target has no last text
    expectReceived(want, "MSN back on");
}

TEST_F(Messengers, SkypeAttachStatesDisconnectAndRefusal) {
    startAll();
    EXPECT_TRUE(logHas(" -> onApiAttach ()"));
    EXPECT_TRUE(logHas("Waiting Skype authorization"));
    auto attach = [&](WPARAM code) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(skype.window(), skype_double::kMsgAttach, code, 0, SMTO_NORMAL, 5000, &ignored);
    };
    attach(3);
    EXPECT_TRUE(waitFor([&] { return logHas("Skype API not available"); })) << app.logText();
    skype.clearLog();

    // Skype stops answering: the first failed send detaches it, and the next
    // cycle discovers it again instead of sending; it attaches anew.
    DWORD_PTR ignored;
    SendMessageTimeoutA(skype.window(), skype_double::kMsgSetAnswering, 0, 0, SMTO_NORMAL, 5000, &ignored);
    publishOnce("lost");
    EXPECT_TRUE(logHas("Disconnected from Skype!")) << app.logText();
    publishOnce("still lost");
    EXPECT_TRUE(waitFor([&] { return logCount("Connected to Skype...") == 2; })) << app.logText();
    EXPECT_EQ(skype.received(), skypeMood("lost") + "discover\nattach 1\nattach 0\n");
    SendMessageTimeoutA(skype.window(), skype_double::kMsgSetAnswering, 1, 0, SMTO_NORMAL, 5000, &ignored);
    skype.clearLog();
    publishOnce("back");
    EXPECT_EQ(skype.received(), skypeMood("back"));

    // Its interface announced again: a new discover, then attached again.
    skype.clearLog();
    attach(0x8001);
    EXPECT_TRUE(waitFor([&] { return logHas("Skype reports API available. Reconnecting to Skype."); }));
    EXPECT_TRUE(waitFor([&] { return logCount("Connected to Skype...") == 3; })) << app.logText();
    publishOnce("found");
    EXPECT_EQ(skype.received(), "attach 8001\ndiscover\nattach 1\nattach 0\n" + skypeMood("found"));

    // Refused: Skype use goes off, and the others still publish.
    attach(2);
    EXPECT_TRUE(waitFor([&] { return !isChecked(app.mainControl(ID_CHK_USESKYPE)); }));
    EXPECT_TRUE(logHas("Skype connection refused!"));
    skype.clearLog();
    msn.clearLog();
    publishOnce("alone");
    EXPECT_EQ(skype.received(), "");
    EXPECT_EQ(msn.received(), msnStatus("alone"));
    EXPECT_TRUE(app.running());
}

TEST_F(Messengers, MsnCategoryComesFromTheIconCombo) {
    startAll();
    publishOnce("song");
    pickComboItem(status(ID_CMB_MSNICON), 3);
    pickComboItem(status(ID_CMB_MSNICON), 0);
    const Received want{"command 392 0\n", talkStatus("song"),
                        msnStatus(u"song") + msnStatus(u"song", u"Office") + msnStatus(u"song", u"Empty"),
                        trillianStatus("song"), skypeMood("song")};
    expectReceived(want, "category changes");
}

TEST_F(Messengers, StandardStatusAndAvailableReachEveryTarget) {
    startAll();
    pickComboItem(status(ID_CMB_YSTATUS), 2); // "Busy"
    EXPECT_TRUE(isChecked(status(ID_RAD_STANDARD)));
    Received want{"command 378 0\n", talkStatus("Busy"), "command 40168 0\n", trillianStatus("Busy"), ""};
    expectReceived(want, "standard status");

    PostMessageA(status(ID_RAD_AVAILABLE), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitFor([&] { return !IsWindowEnabled(app.page(kStatus)); }));
    want.yahoo += "command 32926 0\n";
    want.msn += "command 40167 0\n";
    expectReceived(want, "available");

    // In the available mode, Yahoo and Skype are left alone at exit; MSN never
    // got a now-playing text, so there is none to take away.
    EXPECT_EQ(app.exitProgram(), 0);
    want.talk += talkStatus("Available");
    want.trillian += trillianStatus("Available");
    expectReceived(want, "exit");
}

TEST_F(Messengers, ExitRestoresEachOnce) {
    startAll();
    setText(status(ID_CMB_STATUS), "bye");
    click(status(ID_RAD_SETPS)); // out of the available mode, which Yahoo and Skype leave alone
    EXPECT_EQ(app.exitProgram(), 0);
    const Received want{"command 392 0\ncommand 376 0\n", talkStatus("bye") + talkStatus("Available"),
                        msnStatus("bye") + kMsnCleared, trillianStatus("bye") + trillianStatus("Available"),
                        skypeMood("bye") + skypeMood("")};
    expectReceived(want, "exit");
}

TEST_F(Messengers, AWindows1252TitleArrivesAsTheCharactersThePlayerShowed) {
    ASSERT_EQ(GetACP(), 1252u) << "the Wine session runs with the Windows-1252 code page";
    writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 1);
    player_double::Process winamp;
    ASSERT_TRUE(winamp.start("state 1;length 200000;position 1000;count 1;index 0"));
    ASSERT_TRUE(winamp.script("title 0 Beyonc\xE9 \x96 Halo")); // the bytes as they are
    startAll();
    ASSERT_TRUE(waitFor([&] { return logHas("Winamp session started"); }, 5000));
    clearLogs();
    publishOnce("/m %mT%");
    const std::u16string title = u"Beyonc\u00E9 \u2013 Halo";
    EXPECT_EQ(yahoo.received(), "slot5 111 " + wideHex("3\x04" "100\x04") + units(title) +
                                    wideHex("\x04" "0\x04" "2\x04" "1\x04\x03\x02") + "\nposted 46029 0\n");
    EXPECT_EQ(msn.received(), msnStatus(title));
    EXPECT_EQ(skype.received(), skypeMood("Beyonc\xC3\xA9 \xE2\x80\x93 Halo", title));
}

// Titles outside the code page: a caption player's Japanese one, then an
// iTunes Greek one. The Unicode messengers and the file get them whole; Yahoo!
// gets the bytes the code page makes of them, as it always did.
TEST_F(Messengers, TitlesOutsideTheCodePageReachTheUnicodeMessengersWhole) {
    ASSERT_TRUE(com_player_double::registerProxies());
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string file = std::string(temp) + "quorvel_unicode_" + std::to_string(GetCurrentProcessId()) + ".txt";
    DeleteFileA(file.c_str());
    writeDword(HKEY_CURRENT_USER, kSettings, "UseTextFile", 1);
    writeString(HKEY_CURRENT_USER, kSettings, "TextFilePath", file);
    titleplayer::Process mpc;
    ASSERT_TRUE(mpc.startUnicode("MediaPlayerClassicW", "starting"));
    const std::u16string japanese = u"\u6771\u4EAC\u306E\u591C"; // "Tokyo night"
    ASSERT_TRUE(mpc.setWideTitle(std::wstring(japanese.begin(), japanese.end()) + L".mp3 - Media Player Classic"));
    com_player_double::Process itunes(com_player_double::kITunes);
    ASSERT_TRUE(itunes.start("state playing;wtitle 039A03B103BB03B703BC03AD03C103B1;length 200000;position 1000"));
    const std::u16string greek = u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1"; // "Good morning"
    startAll();

    // What the code page makes of a title, read back as Yahoo!'s picture status reads it.
    const auto throughCodePage = [](const std::u16string &title) {
        char ansi[64];
        const int bytes = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t *>(title.c_str()),
                                              static_cast<int>(title.size()), ansi, sizeof ansi, nullptr, nullptr);
        wchar_t back[64];
        const int units = MultiByteToWideChar(CP_ACP, 0, ansi, bytes, back, 64);
        return std::u16string(back, back + units);
    };
    // Each player chosen by hand, auto-detection being off.
    struct Case {
        int player;
        const char *startLine;
        std::u16string title;
        std::string utf8;
    } const cases[] = {
        {10, "Media Player Classic session started", japanese,
         "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x81\xAE\xE5\xA4\x9C"},
        {4, "iTunes session started", greek,
         "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"},
    };
    for (const Case &c : cases) {
        pickComboItem(status(ID_CMB_PLAYER), c.player);
        ASSERT_TRUE(waitFor([&] { return logHas(c.startLine); }, 5000)) << app.logText();
        clearLogs();
        floodTick();
        publishOnce("/m %mT%");
        EXPECT_EQ(yahoo.received(), "slot5 111 " + wideHex("3\x04" "100\x04") + units(throughCodePage(c.title)) +
                                        wideHex("\x04" "0\x04" "2\x04" "1\x04\x03\x02") + "\nposted 46029 0\n");
        EXPECT_EQ(msn.received(), msnStatus(c.title));
        EXPECT_EQ(skype.received(), skypeMood(c.utf8, c.title));
        EXPECT_EQ(double_log::readShared(file), c.utf8);
    }
    EXPECT_EQ(app.exitProgram(), 0);
    DeleteFileA(file.c_str());
}

TEST_F(Messengers, AMissingBridgeIsReportedOnceAndTrillianStaysQuiet) {
    ASSERT_TRUE(DeleteFileA(kBridgeBesideProgram));
    ASSERT_TRUE(yahoo.start("--reg-id john"));
    ASSERT_TRUE(app.start());
    MessageBoxInfo box;
    const bool shown = app.waitMessageBox(box);
    if (shown)
        app.answer(box, IDOK);
    CopyFileA(QUORVEL_DOUBLES_DIR "\\Ostrevan.dll", kBridgeBesideProgram, FALSE);
    ASSERT_TRUE(shown);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Ostrevan Library not found. Please reinstall Quorvel");
    ASSERT_TRUE(app.waitIdle());
    EXPECT_TRUE(waitFor([&] { return yahoo.received() == kOpen; })) << yahoo.received();
    EXPECT_TRUE(isChecked(app.mainControl(ID_CHK_USETRILLIAN)));
    publishOnce("no bridge");
    publishOnce("still none");
    EXPECT_EQ(yahoo.received(), kOpen + "command 392 0\ncommand 392 0\n");
    EXPECT_FALSE(app.findMessageBox(box));
    EXPECT_EQ(trillian(), "");
}

TEST_F(Messengers, AHungYahooComServerNeitherFreezesNorReentersTheCycle) {
    ASSERT_TRUE(yahoo.start("--reg-id john --com-hang 5000"));
    startIdle(app);
    ASSERT_TRUE(waitFor([&] { return yahoo.received() == kOpen; })) << yahoo.received();
    SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("/m hanging on"));
    PostMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(status(ID_CMB_YICON)));
    Sleep(300);
    // Cycles that would run inside the call if it served messages meanwhile.
    for (int i = 0; i < 3; ++i)
        PostMessageA(app.page(kStatus), WM_TIMER, kSetStatusTimer, 0);
    const DWORD start = GetTickCount();
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(app.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 4000, &answer), 0u);
    EXPECT_LT(GetTickCount() - start, 4000u); // the server still hangs

    // Once the server answers again: the one request, made once.
    EXPECT_EQ(yahoo.received(), kOpen + "slot5 111 " +
                                    wideHex("3\x04" "100\x04" "hanging on\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
                                    "\nposted 46029 0\n");
}

// Cycles driven from here back to back, each with a new text: every one
// reaches every messenger, once.
TEST_F(Messengers, EveryChangedCycleReachesEveryMessengerOnce) {
    startAll();
    publishOnce("steady");
    clearLogs();
    Received want{"", "", "", "", ""};
    for (int i = 0; i < 50; ++i) {
        floodTick(); // every cycle reaches Yahoo and Skype too
        const std::string text = "cycle " + std::to_string(i);
        publishOnce(text);
        want.yahoo += "command 392 0\n";
        want.talk += talkStatus(text);
        want.msn += msnStatus(text);
        want.trillian += trillianStatus(text);
        want.skype += skypeMood(text);
    }
    expectReceived(want, "every cycle sent everywhere");
}
