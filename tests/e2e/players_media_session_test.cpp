// Any player through the Windows media session: the stand-in factory
// registered for the runtime class, its sessions changed while Quorvel runs,
// the status published to the Yahoo! Messenger double.
#include "e2e/player_publishing.h"

#include "doubles/mediasession/media_session_control.h"
#include "doubles/winamp/player_double_control.h"

#include <string>

using namespace e2e;

namespace {
constexpr int kOptions = 2;
constexpr int kMediaSession = 18;
constexpr char kFound[] = "Player found: Any player (Windows media session) (COM)";
constexpr char kMissing[] = "Windows media session not available (0x80040154)";

const std::string kSpotify = "session Spotify.exe\nartist Band\ntitle Song\nalbum Album\nend 200000\n";

std::string fields(const std::string &duration, const std::string &position, const std::string &state,
                   const std::string &title, const std::string &version, const std::string &bar) {
    const std::string f[12] = {duration, position, state, "", title, "", "", "", "", version, "", bar};
    return everyMacroText(f);
}


class MediaSession : public PlayerPublishing {
protected:
    void TearDown() override {
        PlayerPublishing::TearDown();
        media_session_double::removeScript();
        media_session_double::unregisterDouble();
    }

    bool shows(const std::string &expected) {
        return waitFor([&] { return publish() == expected; }, 5000);
    }
};

} // namespace

TEST_F(MediaSession, PlayingPausedSeveralSessionsStalledHungGoneAndBehindTheOtherPlayers) {
    ASSERT_TRUE(media_session_double::registerDouble());
    ASSERT_TRUE(media_session_double::script(kSpotify + "status 4\nposition 65000\ncurrent 0\n"));
    // Left out of auto-detection, a playing session is not found.
    writeDword(HKEY_CURRENT_USER, kSettings, "MediaSessionAutoDet", 0);
    startBoth(true);
    Sleep(2000);
    EXPECT_EQ(publish(), kNoPlayer);
    EXPECT_EQ(comboSelection(status(ID_CMB_PLAYER)), 0);

    HWND include = app.control(kOptions, ID_CHK_MEDIASESSION);
    EXPECT_FALSE(isChecked(include));
    click(include);
    ASSERT_TRUE(detected(kMediaSession, kFound)) << app.logText();
    EXPECT_EQ(windowText(status(ID_CMB_PLAYER)), "Any player (Windows media session)");
    EXPECT_TRUE(shows(fields("3:20", "1:05", "", "Band - Song", "Spotify", "[---|------]"))) << published();

    ASSERT_TRUE(media_session_double::script(kSpotify + "status 5\nposition 130000\ncurrent 0\n"));
    EXPECT_TRUE(shows(fields("3:20", "2:10", "[paused]", "Band - Song", "Spotify", "[------|---]"))) << published();

    // Two sessions: the current one, though paused, over one that plays; without
    // a current one, the one that plays. Texts the code page lacks become '?'.
    const std::string two =
        "session Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic\nstatus 5\ntitle Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac\n"
        "end 3725000\nposition 3600000\n"
        "session chrome\nstatus 4\nartist Bj\xc3\xb6rk\ntitle \xd0\x98\xd0\xb3\xd1\x80\xd0\xb0\nposition 5000\n";
    ASSERT_TRUE(media_session_double::script(two + "current 0\n"));
    EXPECT_TRUE(shows(fields("1:02:05", "1:00:00", "[paused]", "Caf\xe9 ??", "Microsoft.ZuneMusic", "[---------|]")))
        << published();
    ASSERT_TRUE(media_session_double::script(two));
    EXPECT_TRUE(shows(fields("", "0:05", "", "Bj\xf6rk - ????", "chrome", ""))) << published();

    // Properties that never arrive are waited for within the bound; the rest shows.
    ASSERT_TRUE(media_session_double::script(kSpotify + "status 4\nposition 65000\ncurrent 0\nstall\n"));
    EXPECT_TRUE(shows(fields("3:20", "1:05", "", "", "Spotify", "[---|------]"))) << published();

    // A session that hangs costs one bounded wait and counts as no player until it answers.
    ASSERT_TRUE(media_session_double::script(kSpotify + "status 4\nposition 65000\ncurrent 0\nhang 4000\n"));
    EXPECT_NE(publish(), "<blocked>");
    EXPECT_TRUE(noPlayerPublished()) << published();
    ASSERT_TRUE(media_session_double::script(kSpotify + "status 4\nposition 66000\ncurrent 0\n"));
    EXPECT_TRUE(waitFor([&] { return publish() == fields("3:20", "1:06", "", "Band - Song", "Spotify", "[---|------]"); },
                        8000))
        << published();

    // The session goes: no player.
    ASSERT_TRUE(media_session_double::script(""));
    EXPECT_TRUE(noPlayerPublished()) << published();

    // A player read directly keeps priority over the session.
    player_double::Process winamp;
    ASSERT_TRUE(winamp.start());
    ASSERT_TRUE(media_session_double::script(kSpotify + "status 4\nposition 65000\ncurrent 0\n"));
    EXPECT_TRUE(detected(1, "Winamp session started")) << app.logText();
    EXPECT_EQ(app.exitProgram(), 0);
    DWORD saved = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "MediaSessionAutoDet", saved));
    EXPECT_EQ(saved, 1u);
}

TEST_F(MediaSession, WhereTheClassIsMissingOrCannotBeMadeItIsLoggedOnceAndNeverFound) {
    media_session_double::unregisterDouble();
    startBoth(true);
    EXPECT_TRUE(waitFor([&] { return app.logText().find(kMissing) != std::string::npos; }, 5000)) << app.logText();
    Sleep(2000); // two more rounds of detection
    EXPECT_EQ(count(app.logText(), kMissing), 1u) << app.logText();
    EXPECT_EQ(publish(), kNoPlayer);
    EXPECT_TRUE(isChecked(app.control(kOptions, ID_CHK_MEDIASESSION))); // on by default
    EXPECT_EQ(app.exitProgram(), 0);

    // Registered, but its library is not there: the runtime's own refusal, also once.
    ASSERT_TRUE(media_session_double::registerDouble("C:\\nowhere\\mediasession.dll"));
    QuorvelApp again;
    startIdle(again);
    constexpr char kUnavailable[] = "Windows media session not available (0x";
    EXPECT_TRUE(waitFor([&] { return again.logText().find(kUnavailable) != std::string::npos; }, 10000))
        << again.logText();
    Sleep(2000);
    EXPECT_EQ(count(again.logText(), kUnavailable), 1u) << again.logText();
    EXPECT_EQ(again.logText().find(kFound), std::string::npos) << again.logText();
    EXPECT_EQ(again.exitProgram(), 0);
}
