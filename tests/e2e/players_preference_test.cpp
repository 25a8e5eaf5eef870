// Auto-detection with two players running, one paused: Winamp, which comes
// first in the order, and a media app playing through the media session.
#include "e2e/player_publishing.h"

#include "doubles/mediasession/media_session_control.h"
#include "doubles/winamp/player_double_control.h"

#include <string>

using namespace e2e;

namespace {
constexpr int kOptions = 2;
constexpr int kAutoDetect = 0;
constexpr int kWinamp = 1;
constexpr int kMediaSession = 18;
constexpr int kDetectionReport = 320; // the command Ctrl+Shift+D posts
constexpr char kTitleAndState[] = "%mT%|%mS%";

std::string session(int status) {
    return "session Spotify.exe\nstatus " + std::to_string(status) + "\nartist Band\ntitle Song\ncurrent 0\n";
}

class PlayerPreference : public PlayerPublishing {
protected:
    void TearDown() override {
        PlayerPublishing::TearDown();
        media_session_double::removeScript();
        media_session_double::unregisterDouble();
    }

    // Auto-detection looks again, as when the user picks it in the player list.
    ::testing::AssertionResult detectsAgain(int id, const std::string &text) {
        pickComboItem(status(ID_CMB_PLAYER), kAutoDetect);
        if (!detected(id, ""))
            return ::testing::AssertionFailure() << "player " << comboSelection(status(ID_CMB_PLAYER)) << " read, not "
                                                 << id << "\n" << app.logText();
        if (!waitFor([&] { return publish(kTitleAndState) == text; }, 5000))
            return ::testing::AssertionFailure() << "published \"" << published() << "\", expected \"" << text << "\"";
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(PlayerPreference, APlayingPlayerGoesFirstOnlyWhenPreferred) {
    ASSERT_TRUE(media_session_double::registerDouble());
    ASSERT_TRUE(media_session_double::script(session(4)));
    player_double::Process winamp;
    ASSERT_TRUE(winamp.start("state 3;count 1;index 0;title 0 Paused Song"));
    startBoth(true);

    // Off by default: the paused Winamp, first in the order, is read.
    ASSERT_TRUE(detected(kWinamp, "Player found: Winamp (window)")) << app.logText();
    EXPECT_TRUE(waitFor([&] { return publish(kTitleAndState) == "Paused Song|[paused]"; }, 5000)) << published();
    HWND prefer = app.control(kOptions, ID_CHK_PREFERPLAYING);
    EXPECT_EQ(windowText(prefer), "Prefer the player that is playing");
    EXPECT_FALSE(isChecked(prefer));
    RECT box, page;
    GetWindowRect(prefer, &box);
    GetWindowRect(app.page(kOptions), &page);
    EXPECT_TRUE(box.right <= page.right && box.bottom <= page.bottom) << "the box lies within its page";

    // Preferred: the session that plays goes before the paused Winamp; once
    // it pauses too, the order decides again.
    click(prefer);
    EXPECT_TRUE(detectsAgain(kMediaSession, "Band - Song|"));
    ASSERT_TRUE(media_session_double::script(session(5)));
    EXPECT_TRUE(detectsAgain(kWinamp, "Paused Song|[paused]"));
    ASSERT_TRUE(media_session_double::script(session(4)));
    ASSERT_TRUE(winamp.script("state 1"));
    EXPECT_TRUE(detectsAgain(kWinamp, "Paused Song|"));

    app.command(kDetectionReport, true);
    MessageBoxInfo report;
    ASSERT_TRUE(app.waitMessageBox(report));
    EXPECT_NE(report.text.find("Auto-detection: on\r\nPrefer the player that is playing: on\r\n"), std::string::npos)
        << report.text;
    EXPECT_TRUE(app.answer(report, IDOK));
    EXPECT_EQ(app.exitProgram(), 0);
    DWORD stored = 0;
    EXPECT_TRUE(readDword(HKEY_CURRENT_USER, kSettings, "PreferPlaying", stored));
    EXPECT_EQ(stored, 1u);
}
