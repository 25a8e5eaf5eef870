// The players read by their window caption, each with the caption double
// beside Quorvel and the Yahoo! Messenger double publishing what they give.
#include "e2e/player_publishing.h"

#include "doubles/titleplayer/titleplayer_control.h"

#include <string>

using namespace e2e;

namespace {

struct CaptionCase {
    int id;
    const char *cls;
    const char *startLine;
    const char *playing; // caption, and the fields it gives: duration, title, track number
    const char *playingD, *playingT, *playingN;
    const char *paused;
    const char *pausedD, *pausedT, *pausedN;
    const char *name; // field 9
};

const CaptionCase kCases[] = {
    {10, "MediaPlayerClassicW", "Media Player Classic session started", //
     "song.mp3 - Media Player Classic", "", "song", "",                  //
     "other.avi - Media Player Classic", "", "other", "", "Media Player Classic"},
    {11, "GeminiWindowClass", "RealPlayer session started", //
     "RealPlayer: Radio One", "", " Radio One", "",          //
     "RealPlayer: Talk", "", " Talk", "", "RealPlayer"},
    {15, "UltraPlayerMainWindowClass88667", "UltraPlayer session started", //
     "7. Artist - Song (3:45)", "3:45", " Artist - Song", "7",             //
     "12. Band - Long Tune (1:02:03)", "1:02:03", " Band - Long Tune", "12", "UltraPlayer"},
    {16, "1by1WndClass", "1by1 player session started", //
     "003 Song.mp3", "", "Song", "",                    //
     "03 - Song.mp3", "", "03 - Song", "", "1by1 Player"},
    {17, "CrystalPlayerClass", "Crystal Player session started", //
     "C:\\Films\\Movie.avi", "", "Movie", "",                    //
     "Paused", "", "", "", "Crystal Player"},
};

std::string expected(const CaptionCase &c, const char *d, const char *t, const char *n) {
    const std::string f[12] = {d, "", "", "", t, "", "", "", "", c.name, n, ""};
    return everyMacroText(f);
}

} // namespace

class TitlePlayers : public PlayerPublishing {};

// One Quorvel: each player alone is found, read while playing and paused,
// and its closing brings the no-player template back.
TEST_F(TitlePlayers, EachIsDetectedPublishedAndEndsWithItsWindow) {
    startBoth(true);
    for (const CaptionCase &c : kCases) {
        SCOPED_TRACE(c.cls);
        titleplayer::Process player;
        ASSERT_TRUE(player.start(c.cls, c.playing));
        ASSERT_TRUE(detected(c.id, c.startLine)) << app.logText();
        EXPECT_EQ(publish(), expected(c, c.playingD, c.playingT, c.playingN));
        ASSERT_TRUE(player.setTitle(c.paused));
        EXPECT_EQ(publish(), expected(c, c.pausedD, c.pausedT, c.pausedN));
        player.stop();
        EXPECT_TRUE(noPlayerPublished()) << app.logText();
    }
}

TEST_F(TitlePlayers, EachChosenByHandIsRead) {
    startBoth(false);
    for (const CaptionCase &c : kCases) {
        SCOPED_TRACE(c.cls);
        titleplayer::Process player;
        ASSERT_TRUE(player.start(c.cls, c.playing));
        pickComboItem(status(ID_CMB_PLAYER), c.id);
        ASSERT_TRUE(waitFor([&] { return logHas(c.startLine); }, 5000)) << app.logText();
        EXPECT_EQ(publish(), expected(c, c.playingD, c.playingT, c.playingN));
        player.stop();
    }
}

// The caption is read without a message to the player: a hung one changes nothing.
TEST_F(TitlePlayers, AHungPlayerIsStillRead) {
    startBoth(true);
    const CaptionCase &c = kCases[0];
    titleplayer::Process player;
    ASSERT_TRUE(player.start(c.cls, c.playing));
    ASSERT_TRUE(detected(c.id, c.startLine)) << app.logText();
    player.hang(60000);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(publish(), expected(c, c.playingD, c.playingT, c.playingN));
    EXPECT_EQ(app.exitProgram(), 0);
    player.kill();
}
