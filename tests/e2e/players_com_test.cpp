// iTunes, Juke and Yahoo! Music Engine read through their COM servers: the
// doubles beside Quorvel, the status published to the Yahoo! Messenger double.
#include "e2e/e2e.h"

#include "doubles/complayers/com_player_double_control.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;
using com_player_double::Player;
using com_player_double::Process;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0;
constexpr UINT_PTR kFloodTimer = 3;
constexpr char kEveryMusicMacro[] = "%mD%|%mP%|%mS%|%mV%|%mT%|%mB%|%mC%|%mF%|%mL%|%mVer%|%mN%|%mTB%";
constexpr char kNoPlayer[] = "no music";

std::string published() {
    return yahoo_double::customMessage();
}


struct Step {
    std::string script, expected;
};
struct Case {
    Player player;
    int id;
    const char *comboText;
    const char *startLine;
    Step playing, paused, byHand, recovered;
};

const Case kITunes = {
    com_player_double::kITunes, 4, "iTunes", "iTunes session started",
    {"state playing;artist Band;title Song;length 200000;position 65000;volume 80;bitrate 192;rate 44100;"
     "count 12;number 3;version 7.5",
     "3:20|1:05||80%|Band - Song|192kbps||44kHz|12|iTunes 7.5|3|[---|------]"},
    {"state paused;position 130000", "3:20|2:10|(paused)|80%|Band - Song|192kbps||44kHz|12|iTunes 7.5|3|[------|---]"},
    // A stream title replaces the track's; at position 0 there is no bar.
    {"state playing;stream Radio One;length 3725000;position 0;number 4",
     "62:05|0:00||80%| Radio One|192kbps||44kHz|12|iTunes 7.5|4|-"},
    {"stream;position 186000", "62:05|3:06||80%|Band - Song|192kbps||44kHz|12|iTunes 7.5|4|[|---------]"},
};

const Case kJuke = {
    com_player_double::kJuke, 9, "Juke", "Juke session started",
    {"state playing;file C:\\Music\\Band - Song.mp3;length 200000;position 65000;count 12;version 2.1",
     "3:20|1:05|||Band - Song||||12|Juke 2.1||[---|------]"},
    {"state paused;position 130000", "3:20|2:10|[paused]||Band - Song||||12|Juke 2.1||[------|---]"},
    {"state stopped;file C:\\Music\\Long Mix.v2.ogg;length 4500000;position 3700000",
     "1:15:00|1:01:40|[stopped]||Long Mix.v2||||12|Juke 2.1||[--------|-]"},
    {"state playing;file NoFolder.mp3;count 13", "1:15:00|1:01:40|||Long Mix.v2||||13|Juke 2.1||[--------|-]"},
};

const Case kYme = {
    com_player_double::kYme, 13, "Yahoo! Music Engine", "Yahoo! Music Engine session started",
    {"state playing;artist Band;title Song;length 200000;position 65000;volume 16384;bitrate 192 kbps;"
     "rate 44.1 kHz",
     "03:20|01:05||50%|Band - Song|192 kbps||44.1 kHz||Yahoo! Music Engine||[---|------]"},
    {"state paused;position 130000",
     "03:20|02:10|(paused)|50%|Band - Song|192 kbps||44.1 kHz||Yahoo! Music Engine||[------|---]"},
    // 75 minutes stay minutes; the bitrate text is cut to 9 characters.
    {"state stopped;artist Other;title Mix;length 5400000;position 4500000;bitrate 1411 kbps long",
     "90:00|75:00|(stopped)|50%|Other - Mix|1411 kbps||44.1 kHz||Yahoo! Music Engine||[--------|-]"},
    // The volume call fails: what came before it is stored, the rest keeps its text.
    {"state playing;position 2700000;volume 0;artist Later;fail 1",
     "90:00|45:00||50%|Other - Mix|1411 kbps||44.1 kHz||Yahoo! Music Engine||[-----|----]"},
};

class ComPlayers : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        ASSERT_TRUE(yahoo_double::registerProxy());
        ASSERT_TRUE(com_player_double::registerProxies());
        yahoo_double::wipeRegistry();
        seedSettings(); // auto-detection on
        for (const char *m : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        writeString(HKEY_CURRENT_USER, kSettings, "WinampPause", "(paused)");
        writeString(HKEY_CURRENT_USER, kSettings, "WinampStop", "(stopped)");
    }
    void TearDown() override {
        app.kill();
        messenger.stop();
        yahoo_double::wipeRegistry();
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // Publishes once now, as a touch of the Yahoo icon list does; false when
    // Quorvel took longer than timeoutMs to do it.
    bool publishOnce(DWORD timeoutMs = 10000) {
        DWORD_PTR ignored = 0;
        // Flood control is kept out of this: it is not what these tests look at.
        SendMessageTimeoutA(app.mainWindow(), WM_TIMER, kFloodTimer, 0, SMTO_NORMAL, timeoutMs, &ignored);
        SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kEveryMusicMacro));
        return SendMessageTimeoutA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(status(ID_CMB_YICON)), SMTO_NORMAL, timeoutMs,
                                   &ignored) != 0;
    }
    std::string publishedNow() {
        publishOnce();
        return published();
    }

    // One start of Quorvel through the player's whole life.
    void run(const Case &c) {
        Process player(c.player);
        ASSERT_TRUE(messenger.start("--reg-id john"));
        ASSERT_TRUE(player.start(c.playing.script));
        startIdle(app);
        HWND combo = status(ID_CMB_PLAYER);
        // Auto-detection finds the only player running.
        ASSERT_TRUE(waitFor([&] { return count(app.logText(), "] " + std::string(c.startLine) + "\r\n") == 1; },
                            5000))
            << app.logText();
        EXPECT_TRUE(waitFor([&] { return windowText(combo) == c.comboText; }, 3000)) << windowText(combo);
        click(status(ID_CHK_NOPLAYER));
        SendMessageA(status(ID_EDT_NOPLAYER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kNoPlayer));
        SendMessageA(status(ID_CMB_YICON), CB_SETCURSEL, 0, 0);

        // Each step waits for its text: on a busy machine a refresh may run late and be given up.
        EXPECT_TRUE(waitFor([&] { return publishedNow() == c.playing.expected; }, 5000)) << published();
        ASSERT_TRUE(player.script(c.paused.script));
        EXPECT_TRUE(waitFor([&] { return publishedNow() == c.paused.expected; }, 5000)) << published();

        // Chosen by hand: a new reader connects again, here to a server slow to
        // answer, which the window does not wait for: the reader is found by a
        // later tick, and no "not found" box comes in between.
        click(status(ID_CHK_AUTODETECT));
        ASSERT_TRUE(player.script("hang 1500"));
        const DWORD picked = GetTickCount();
        pickComboItem(combo, c.id);
        EXPECT_LT(GetTickCount() - picked, 1000u);
        EXPECT_TRUE(waitFor([&] { return count(app.logText(), "] " + std::string(c.startLine) + "\r\n") == 2; },
                            5000))
            << app.logText();
        ASSERT_TRUE(player.script(c.byHand.script));
        EXPECT_TRUE(waitFor([&] { return publishedNow() == c.byHand.expected; }, 5000)) << published();

        // A server that hangs costs one wait of half a second; the fields keep their texts.
        ASSERT_TRUE(player.script("hang 6000"));
        EXPECT_TRUE(publishOnce(1000));
        EXPECT_EQ(published(), c.byHand.expected);
        DWORD_PTR ignored = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(SendMessageTimeoutA(app.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored));
            EXPECT_TRUE(publishOnce(1000));
            Sleep(200);
        }
        // Answered once the server is back.
        ASSERT_TRUE(player.script(c.recovered.script));
        EXPECT_TRUE(waitFor([&] { return publishedNow() == c.recovered.expected; }, 8000)) << published();

        // Closing, with auto-detection on again: the next tick finds no player, and
        // the no-player template is published.
        click(status(ID_CHK_AUTODETECT));
        player.stop();
        EXPECT_TRUE(waitFor([&] { return publishedNow() == kNoPlayer; }, 5000)) << published();
        EXPECT_NE(app.logText().find("] Status set: " + std::string(kNoPlayer) + "\r\n"), std::string::npos)
            << app.logText();
        EXPECT_EQ(comboSelection(combo), 0);
        EXPECT_EQ(app.exitProgram(), 0);
    }

    QuorvelApp app;
    yahoo_double::Process messenger;
};

} // namespace

TEST_F(ComPlayers, ITunesPlayingPausedByHandHungAndClosed) { run(kITunes); }

TEST_F(ComPlayers, JukePlayingPausedByHandHungAndClosed) { run(kJuke); }

TEST_F(ComPlayers, YahooMusicEnginePlayingPausedByHandHungAndClosed) { run(kYme); }
