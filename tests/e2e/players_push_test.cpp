// The players that push their data at Quorvel (foobar2000, RadLight, The Core
// Media Player, Zoom Player), each played by the push-player double, while
// Quorvel publishes every music macro to the Yahoo! Messenger double.
#include "e2e/e2e.h"

#include "doubles/pushplayer/push_double_control.h"
#include "doubles/winamp/player_double_control.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0;
constexpr char kEveryMacro[] = "%mT%|%mD%|%mP%|%mS%|%mV%|%mB%|%mC%|%mF%|%mL%|%mVer%|%mN%|%mTB%";
constexpr char kNoPlayer[] = "no player here";

std::string published() {
    return yahoo_double::customMessage();
}

bool logHas(const QuorvelApp &app, const std::string &line) {
    return app.logText().find("] " + line + "\r\n") != std::string::npos;
}

// What a program that is not the player sends Quorvel.
void sendCopyData(HWND to, ULONG_PTR kind, const std::string &bytes, HWND sender = nullptr) {
    COPYDATASTRUCT data = {kind, static_cast<DWORD>(bytes.size()), const_cast<char *>(bytes.data())};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                        5000, &ignored);
}

void sendAtom(HWND to, WPARAM code, const char *text) {
    const ATOM atom = GlobalAddAtomA(text);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(to, 0x81BC, code, atom, SMTO_NORMAL, 5000, &ignored);
    GlobalDeleteAtom(atom);
}
} // namespace

class PushPlayers : public E2E {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings(); // auto-detection on
        for (const char *m : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        writeString(HKEY_CURRENT_USER, kSettings, "WinampPause", "on hold");
        writeString(HKEY_CURRENT_USER, kSettings, "WinampStop", "silence");
        writeDword(HKEY_CURRENT_USER, kSettings, "NoPlayerStatusFlag", 1);
        writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat2", kNoPlayer);
    }

    void TearDown() override {
        app.kill();
        messenger.stop();
        yahoo_double::wipeRegistry();
    }

    // The messenger, then Quorvel publishing every music macro.
    void startPublishing() {
        ASSERT_TRUE(messenger.start("--reg-id john"));
        startIdle(app);
        setText(app.control(kStatus, ID_CMB_STATUS), kEveryMacro);
        click(app.control(kStatus, ID_RAD_SETPS));
    }

    // Waits for the text the cycle publishes; the last one seen on failure.
    ::testing::AssertionResult publishes(const std::string &expected) {
        std::string last;
        if (waitFor([&] { return (last = published()) == expected; }, 15000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "published \"" << last << "\", expected \"" << expected << "\"";
    }

    // The text stays as it is for a few cycles.
    ::testing::AssertionResult keeps(const std::string &expected) {
        Sleep(3200);
        return publishes(expected);
    }

    std::string combo() const { return windowText(app.control(kStatus, ID_CMB_PLAYER)); }

    QuorvelApp app;
    yahoo_double::Process messenger;
};

TEST_F(PushPlayers, Foobar2000AnnouncesItselfAndPublishesEveryField) {
    push_double::Process foobar("foobar");
    ASSERT_TRUE(foobar.start());
    startPublishing();
    EXPECT_TRUE(publishes(kNoPlayer));

    // Track information before any status goes nowhere: the combo does not name foobar2000 yet.
    ASSERT_TRUE(foobar.script("foobar-track 100 128 22050 1 Lost Song\n"
                              "foobar-status 1 1\n"
                              "foobar-track 245 192 44100 2 Artist - Song\n"
                              "foobar-status 2 75\n"
                              "foobar-status 3 -2000"));
    EXPECT_EQ(combo(), "* foobar2000");
    EXPECT_TRUE(publishes("Artist - Song|4:05|1:15||80%|192kbps|stereo|44kHz||foobar2000||[---|------]"));

    ASSERT_TRUE(foobar.script("foobar-status 1 2"));
    const std::string paused = "Artist - Song|4:05|1:15|on hold|80%|192kbps|stereo|44kHz||foobar2000||[---|------]";
    EXPECT_TRUE(publishes(paused));

    // Empty and short payloads: only what they hold changes. Another player's
    // data does not reach the foobar2000 reader.
    ASSERT_TRUE(foobar.script("copy 0xF00 \ncopy 0xF00 414243"));
    sendCopyData(app.mainWindow(), 0x4000, std::string("Intruder\0", 9));
    sendAtom(app.mainWindow(), 1900, "9/99");
    EXPECT_TRUE(publishes("ABC|4:05|1:15|on hold|80%|192kbps|stereo|44kHz||foobar2000||[---|------]"));
    ASSERT_TRUE(foobar.script("copy 0xF00 58595a0000"));
    EXPECT_TRUE(publishes("XYZ|4:05|1:15|on hold|80%|192kbps|stereo|44kHz||foobar2000||[---|------]"));

    foobar.stop();
    EXPECT_TRUE(publishes(kNoPlayer));
    EXPECT_TRUE(logHas(app, "foobar2000 session stopped")) << app.logText();
    EXPECT_EQ(combo(), "<none>");
}

// A plug-in's session takes track data only from the process that sent its first.
TEST_F(PushPlayers, TrackDataFromAnotherProcessIsRefused) {
    push_double::Process foobar("foobar"), intruder("foobar");
    ASSERT_TRUE(foobar.start());
    ASSERT_TRUE(intruder.start());
    startPublishing();
    ASSERT_TRUE(foobar.script("foobar-status 1 1\n"
                              "foobar-track 245 192 44100 2 Artist - Song\n"
                              "foobar-status 2 75\n"
                              "foobar-status 3 -2000"));
    const std::string song = "Artist - Song|4:05|1:15||80%|192kbps|stereo|44kHz||foobar2000||[---|------]";
    EXPECT_TRUE(publishes(song));

    ASSERT_TRUE(intruder.script("foobar-track 100 128 22050 1 Intruder"));
    // A window that is gone names no process either.
    HWND gone = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    std::string bytes(268, '\0');
    bytes.replace(0, 8, "Stranger");
    sendCopyData(app.mainWindow(), 0xF00, bytes, gone);
    EXPECT_TRUE(keeps(song));

    // A plug-in without a window of its own names none, and is heard.
    const uint32_t numbers[] = {192, 44100, 2, 245};
    bytes.replace(0, 8, "Windowless");
    bytes.replace(252, sizeof numbers, reinterpret_cast<const char *>(numbers), sizeof numbers);
    sendCopyData(app.mainWindow(), 0xF00, bytes);
    EXPECT_TRUE(publishes("Windowless|4:05|1:15||80%|192kbps|stereo|44kHz||foobar2000||[---|------]"));

    ASSERT_TRUE(foobar.script("foobar-track 245 192 44100 2 Next Song"));
    EXPECT_TRUE(publishes("Next Song|4:05|1:15||80%|192kbps|stereo|44kHz||foobar2000||[---|------]"));
}

TEST_F(PushPlayers, RadLightAnnouncesItselfAndPublishesItsFields) {
    push_double::Process radlight("radlight");
    ASSERT_TRUE(radlight.start());
    startPublishing();
    EXPECT_TRUE(publishes(kNoPlayer));

    ASSERT_TRUE(radlight.script("radlight-status 1 0\n"
                                "radlight-track 245.9 C:\\Music\\Artist - Song.flac\n"
                                "radlight-status 2 75\n"
                                "radlight-status 3 80"));
    EXPECT_EQ(combo(), "* RadLight");
    EXPECT_TRUE(publishes("Artist - Song|4:05|1:15||80%|||||RadLight 4||[---|------]"));

    ASSERT_TRUE(radlight.script("radlight-status 1 2"));
    EXPECT_TRUE(publishes("Artist - Song|4:05|1:15|on hold|80%|||||RadLight 4||[---|------]"));

    // Too short for the length: nothing changes. The length alone: only the duration.
    ASSERT_TRUE(radlight.script("copy 0xD000 \ncopy 0xD000 00000000005e40"));
    EXPECT_TRUE(keeps("Artist - Song|4:05|1:15|on hold|80%|||||RadLight 4||[---|------]"));
    ASSERT_TRUE(radlight.script("copy 0xD000 0000000000005e40"));
    EXPECT_TRUE(publishes("Artist - Song|2:00|1:15|on hold|80%|||||RadLight 4||[---|------]"));
    // A path without its terminating zero, ending in half a unit.
    ASSERT_TRUE(radlight.script("copy 0xD000 0000000000005e4043003a005c00780079007a"));
    EXPECT_TRUE(publishes("xy|2:00|1:15|on hold|80%|||||RadLight 4||[---|------]"));

    radlight.stop();
    EXPECT_TRUE(publishes(kNoPlayer));
    EXPECT_TRUE(logHas(app, "RadLight session ended")) << app.logText();
    EXPECT_EQ(combo(), "<none>");
}

TEST_F(PushPlayers, TheCoreMediaPlayerIsFoundByItsWindowAndPublishesItsTexts) {
    push_double::Process tcmp("tcmp");
    ASSERT_TRUE(tcmp.start());
    startPublishing();
    EXPECT_TRUE(waitFor([&] { return logHas(app, "TCMP session started"); }, 5000)) << app.logText();
    EXPECT_TRUE(waitFor([&] { return combo() == "* The Core Media Player"; }, 2000)) << combo();

    ASSERT_TRUE(tcmp.script("tcmp-track Artist - Song\t4:05\t12\t3\t80%\t1:15\t[---|------]\t"));
    EXPECT_TRUE(publishes("Artist - Song|4:05|1:15||80%||||12|The Core Media Player|3|[---|------]"));
    ASSERT_TRUE(tcmp.script("tcmp-track Artist - Song\t4:05\t12\t3\t80%\t1:16\t[---|------]\t[paused]"));
    const std::string paused = "Artist - Song|4:05|1:16|[paused]|80%||||12|The Core Media Player|3|[---|------]";
    EXPECT_TRUE(publishes(paused));

    // From a window of another program: ignored. Empty: nothing. Short and
    // unterminated: the title only.
    sendCopyData(app.mainWindow(), 0x4000, std::string("Intruder\0", 9));
    ASSERT_TRUE(tcmp.script("copy 0x4000 "));
    EXPECT_TRUE(keeps(paused));
    ASSERT_TRUE(tcmp.script("copy 0x4000 41424344"));
    EXPECT_TRUE(publishes("ABCD|4:05|1:16|[paused]|80%||||12|The Core Media Player|3|[---|------]"));

    tcmp.stop();
    EXPECT_TRUE(publishes(kNoPlayer));
    EXPECT_TRUE(logHas(app, "TCMP session ended")) << app.logText();
    EXPECT_EQ(combo(), "<none>");
}

TEST_F(PushPlayers, ZoomPlayerIsAskedToNotifyAndPublishesItsFields) {
    push_double::Process zoom("zoom");
    ASSERT_TRUE(zoom.start());
    startPublishing();
    EXPECT_TRUE(waitFor([&] { return combo() == "Zoom Player"; }, 5000)) << combo();
    EXPECT_EQ(zoom.log(), "register Quorvel 1.51 200\n");
    EXPECT_EQ(GlobalFindAtomA("Quorvel 1.51"), 0); // the registration's atom went again

    ASSERT_TRUE(zoom.script("zoom-atom 1800 C:\\Music\\Artist - Song.mp3\n"
                            "zoom-atom 1100 1:15 / 4:05\n"
                            "zoom-atom 1900 3/12\n"
                            "zoom 1000 3"));
    EXPECT_TRUE(publishes("Artist - Song|4:05|1:15||||||12|Zoom Player|3|[---|------]"));
    ASSERT_TRUE(zoom.script("zoom 1000 2"));
    EXPECT_TRUE(publishes("Artist - Song|4:05|1:15|on hold|||||12|Zoom Player|3|[---|------]"));

    // An atom longer than its code allows is cut; an atom that does not exist changes nothing.
    ASSERT_TRUE(zoom.script("zoom-atom 1900 1234567890/1234567890123456789012345\n"
                            "zoom-atom 1100 1:16 / 9:59\n"
                            "zoom 1900 0"));
    const std::string cut = "Artist - Song|4:05|1:16|on hold|||||123456789012345678|Zoom Player|1234567890|[---|------]";
    EXPECT_TRUE(publishes(cut));
    EXPECT_TRUE(keeps(cut));

    zoom.stop();
    EXPECT_TRUE(publishes(kNoPlayer));
    EXPECT_EQ(combo(), "<none>");
    EXPECT_EQ(zoom.log().find("unregistered"), std::string::npos) << zoom.log();
}

// The highest id wins; when it closes, detection finds the next one down.
TEST_F(PushPlayers, AutoDetectionTakesTheHighestIdThenTheNext) {
    player_double::Process winamp;
    push_double::Process zoom("zoom"), tcmp("tcmp");
    ASSERT_TRUE(winamp.start());
    ASSERT_TRUE(zoom.start());
    ASSERT_TRUE(tcmp.start());
    startIdle(app);
    EXPECT_TRUE(waitFor([&] { return combo() == "* The Core Media Player"; }, 5000)) << combo();
    tcmp.stop();
    EXPECT_TRUE(waitFor([&] { return combo() == "Zoom Player"; }, 5000)) << combo();
    EXPECT_TRUE(logHas(app, "TCMP session ended")) << app.logText();
    zoom.stop();
    EXPECT_TRUE(waitFor([&] { return combo() == "Winamp"; }, 5000)) << combo();
    EXPECT_EQ(app.exitProgram(), 0);
}
