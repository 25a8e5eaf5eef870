#include "players/media_session_fields.h"
#include "players_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t kSecond = MEDIA_TICKS_PER_SECOND;

MediaSessionAnswers playing() {
    MediaSessionAnswers a;
    a.status = MEDIA_PLAYING;
    a.appId = u"Spotify.exe";
    a.title = u"Song";
    a.artist = u"Band";
    a.album = u"Album";
    a.start = 0;
    a.end = 200 * kSecond;
    a.position = 65 * kSecond;
    return a;
}

} // namespace

TEST(MediaSession, TheCurrentSessionFirstElseTheFirstThatPlays) {
    const auto none = std::optional<size_t>();
    const struct {
        bool hasCurrent;
        std::vector<int32_t> listed;
        std::optional<size_t> chosen;
    } cases[] = {
        {true, {MEDIA_PLAYING}, kCurrentMediaSession},
        {true, {}, kCurrentMediaSession},
        {false, {MEDIA_PAUSED, MEDIA_STOPPED, MEDIA_PLAYING, MEDIA_PLAYING}, 2},
        {false, {MEDIA_PAUSED, MEDIA_CHANGING, MEDIA_CLOSED}, none},
        {false, {}, none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseMediaSession(c.hasCurrent, c.listed), c.chosen) << c.listed.size();
}

TEST(MediaSession, TheAppsNameFromItsModelId) {
    const struct {
        std::u16string_view id;
        std::u16string_view name;
    } cases[] = {
        {u"Spotify.exe", u"Spotify"},
        {u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify", u"Spotify"},
        {u"Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic", u"Microsoft.ZuneMusic"},
        {u"C:\\Program Files\\foobar2000\\foobar2000.EXE", u"foobar2000"},
        {u"308046B0AF4A39CB", u"308046B0AF4A39CB"},
        {u".exe", u""},
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mediaAppName(c.id), c.name) << std::string(c.id.begin(), c.id.end());
}

TEST(MediaSession, FillsTheFieldsItHasAndEmptiesThoseItLacks) {
    const struct {
        const char *what;
        void (*change)(MediaSessionAnswers &);
        const char *duration, *position, *state, *title, *version, *bar;
    } cases[] = {
        {"playing", [](MediaSessionAnswers &) {}, "3:20", "1:05", "", "Band - Song", "Spotify", "[---|------]"},
        {"paused", [](MediaSessionAnswers &a) { a.status = MEDIA_PAUSED; }, "3:20", "1:05", "(paused)",
         "Band - Song", "Spotify", "[---|------]"},
        {"stopped", [](MediaSessionAnswers &a) { a.status = MEDIA_STOPPED; }, "3:20", "1:05", "(stopped)",
         "Band - Song", "Spotify", "[---|------]"},
        {"no artist", [](MediaSessionAnswers &a) { a.artist.clear(); }, "3:20", "1:05", "", "Song", "Spotify",
         "[---|------]"},
        {"no title", [](MediaSessionAnswers &a) { a.title.clear(); }, "3:20", "1:05", "", "Band", "Spotify",
         "[---|------]"},
        // A live stream: no end, so no length and no bar.
        {"no timeline end", [](MediaSessionAnswers &a) { a.end = 0; }, "", "1:05", "", "Band - Song", "Spotify", ""},
        {"no timeline",
         [](MediaSessionAnswers &a) {
             a.start.reset();
             a.end.reset();
             a.position.reset();
         },
         "", "", "", "Band - Song", "Spotify", ""},
        {"nothing read", [](MediaSessionAnswers &a) { a = MediaSessionAnswers(); }, "", "", "", "", "", ""},
        // The timeline may start late: times count from its start.
        {"offset timeline",
         [](MediaSessionAnswers &a) {
             a.start = 100 * kSecond;
             a.end = 3700 * kSecond;
             a.position = 3440 * kSecond;
         },
         "1:00:00", "55:40", "", "Band - Song", "Spotify", "[---------|]"},
        {"at the end", [](MediaSessionAnswers &a) { a.position = a.end; }, "3:20", "3:20", "", "Band - Song",
         "Spotify", "[----------|"},
    };
    for (const auto &c : cases) {
        ReaderFields f(MEDIA_SESSION_VERSION_SIZE);
        MediaSessionAnswers a = playing();
        c.change(a);
        applyMediaSessionAnswers(a, "(paused)", "(stopped)", wideToAsciiFallback, f.view());
        EXPECT_EQ(f[FIELD_DURATION], c.duration) << c.what;
        EXPECT_EQ(f[FIELD_POSITION], c.position) << c.what;
        EXPECT_EQ(f[FIELD_STATE], c.state) << c.what;
        EXPECT_EQ(f[FIELD_TITLE], c.title) << c.what;
        EXPECT_EQ(f[FIELD_VERSION], c.version) << c.what;
        EXPECT_EQ(f[FIELD_TRACK_BAR], c.bar) << c.what;
        for (size_t k : {FIELD_VOLUME, FIELD_BITRATE, FIELD_CHANNELS, FIELD_FREQUENCY, FIELD_PLAYLIST_LENGTH,
                         FIELD_TRACK_NUMBER})
            EXPECT_EQ(f[k], "old") << c.what << " field " << k;
    }
}

TEST(MediaSession, APlayingTrackHasGoneOnSinceItsPositionWasTaken) {
    const struct {
        int32_t status;
        int64_t lastUpdated, now;
        int64_t seconds;
    } cases[] = {
        {MEDIA_PLAYING, 1000 * kSecond, 1010 * kSecond, 75},
        {MEDIA_PAUSED, 1000 * kSecond, 1010 * kSecond, 65},
        {MEDIA_PLAYING, 0, 1010 * kSecond, 65},                // when is unknown
        {MEDIA_PLAYING, 1010 * kSecond, 1000 * kSecond, 65},   // a clock that went back
        {MEDIA_PLAYING, 1000 * kSecond, 2000 * kSecond, 200},  // never past the end
    };
    for (const auto &c : cases) {
        MediaSessionAnswers a = playing();
        a.status = c.status;
        a.lastUpdated = c.lastUpdated;
        a.now = c.now;
        EXPECT_EQ(mediaPositionSeconds(a), c.seconds) << c.status << " " << c.lastUpdated;
    }
}

TEST(MediaSession, TextsAreCutToTheirFields) {
    ReaderFields f(MEDIA_SESSION_VERSION_SIZE);
    MediaSessionAnswers a = playing();
    a.artist = std::u16string(300, u'a');
    a.appId = std::u16string(100, u'v');
    a.end = 1000000 * kSecond; // 277 hours do not fit field 0
    applyMediaSessionAnswers(a, "", "", wideToAsciiFallback, f.view());
    EXPECT_EQ(f[FIELD_TITLE], std::string(FIELD_SIZE - 1, 'a'));
    EXPECT_EQ(f[FIELD_VERSION], std::string(MEDIA_SESSION_VERSION_SIZE - 1, 'v'));
    EXPECT_LE(f[FIELD_DURATION].size(), FIELD_DURATION_SIZE - 1);
}
