#include "players/com_fields.h"
#include "players_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

std::string guidText(const ComGuid &g) {
    char s[40];
    std::snprintf(s, sizeof s, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return s;
}

ITunesAnswers iTunesPlaying() {
    ITunesAnswers a;
    a.hasTrack = true;
    a.lengthText = u"4:05";
    a.position = 61;
    a.state = 1;
    a.volume = 80;
    a.artist = u"Artist";
    a.name = u"Song";
    a.bitrate = 192;
    a.sampleRateHz = 44100;
    a.playlistCount = 12;
    a.version = u"7.2.1";
    a.trackNumber = 3;
    a.duration = 245;
    a.barPosition = 61;
    return a;
}

} // namespace

TEST(ComProtocol, ClassesAndInterfaces) {
    EXPECT_EQ(guidText(ITUNES_APP_CLSID), "{DC0C2640-1415-4644-875C-6F4D769839BA}");
    EXPECT_EQ(guidText(ITUNES_APP_IID), "{9DD6680B-3EDC-40DB-A771-E6FE4832E34A}");
    EXPECT_EQ(guidText(JUKE_APP_CLSID), "{D243ACB6-518A-11D2-9A46-92D21A014768}");
    EXPECT_EQ(guidText(JUKE_APP_IID), "{00020400-0000-0000-C000-000000000046}");
    EXPECT_EQ(guidText(YME_APP_CLSID), "{38539595-3E29-410D-ABBD-3D6A75BC9A73}");
    EXPECT_EQ(guidText(YME_APP_IID), "{0CB146B6-6156-4D18-B537-C0C3C57CF6BB}");
}

TEST(ITunesAnswers, FillsTheFields) {
    ReaderFields f(ITUNES_VERSION_SIZE);
    applyITunesAnswers(iTunesPlaying(), "[paused]", wideToAsciiFallback, f.view());
    EXPECT_EQ(f[FIELD_DURATION], "4:05");
    EXPECT_EQ(f[FIELD_POSITION], "1:01");
    EXPECT_EQ(f[FIELD_STATE], "");
    EXPECT_EQ(f[FIELD_VOLUME], "80%");
    EXPECT_EQ(f[FIELD_TITLE], "Artist - Song");
    EXPECT_EQ(f[FIELD_BITRATE], "192kbps");
    EXPECT_EQ(f[FIELD_CHANNELS], "old");
    EXPECT_EQ(f[FIELD_FREQUENCY], "44kHz");
    EXPECT_EQ(f[FIELD_PLAYLIST_LENGTH], "12");
    EXPECT_EQ(f[FIELD_VERSION], "iTunes 7.2.1");
    EXPECT_EQ(f[FIELD_TRACK_NUMBER], "3");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[--|-------]");
}

TEST(ITunesAnswers, Variants) {
    struct Case {
        const char *what;
        void (*change)(ITunesAnswers &);
        size_t field;
        const char *want;
    } cases[] = {
        {"paused", [](ITunesAnswers &a) { a.state = 0; }, FIELD_STATE, "[paused]"},
        {"state unanswered", [](ITunesAnswers &a) { a.state.reset(); }, FIELD_STATE, "old"},
        {"stream", [](ITunesAnswers &a) { a.streamTitle = u"Radio One"; }, FIELD_TITLE, " Radio One"},
        {"artist only", [](ITunesAnswers &a) { a.name = {}; }, FIELD_TITLE, "Artist"},
        {"name only", [](ITunesAnswers &a) { a.artist = {}; }, FIELD_TITLE, "Song"},
        {"neither", [](ITunesAnswers &a) { a.artist = a.name = {}; }, FIELD_TITLE, "old"},
        {"not ASCII", [](ITunesAnswers &a) { a.name = u"Caf\u00e9"; }, FIELD_TITLE, "Artist - Caf?"},
        {"no length text", [](ITunesAnswers &a) { a.lengthText = {}; }, FIELD_DURATION, "old"},
        {"one hour in", [](ITunesAnswers &a) { a.position = 3661; }, FIELD_POSITION, "1:01:01"},
        {"version cut", [](ITunesAnswers &a) { a.version = u"10.5.3.3.4"; }, FIELD_VERSION, "iTunes 10.5.3."},
        {"at the end", [](ITunesAnswers &a) { a.barPosition = 245; }, FIELD_TRACK_BAR, "[----------|"},
        {"no duration", [](ITunesAnswers &a) { a.duration = 0; }, FIELD_TRACK_BAR, "-"},
        {"at the start", [](ITunesAnswers &a) { a.barPosition = 0; }, FIELD_TRACK_BAR, "-"},
        {"bar unanswered", [](ITunesAnswers &a) { a.barPosition.reset(); }, FIELD_TRACK_BAR, "-"},
    };
    for (const auto &c : cases) {
        ITunesAnswers a = iTunesPlaying();
        c.change(a);
        ReaderFields f(ITUNES_VERSION_SIZE);
        applyITunesAnswers(a, "[paused]", wideToAsciiFallback, f.view());
        EXPECT_EQ(f[c.field], c.want) << c.what;
    }
}

TEST(ITunesAnswers, WithoutATrackOnlyTheBarChanges) {
    ITunesAnswers a = iTunesPlaying();
    a.hasTrack = false;
    ReaderFields f(ITUNES_VERSION_SIZE);
    EXPECT_EQ(applyITunesAnswers(a, "[paused]", wideToAsciiFallback, f.view()), fieldBit(FIELD_TRACK_BAR));
    EXPECT_EQ(f[FIELD_TRACK_BAR], "-");
    EXPECT_EQ(f[FIELD_TITLE], "old");
}

TEST(JukeAnswers, FillsTheFields) {
    struct Case {
        std::u16string fileName;
        std::optional<std::u16string> status;
        std::optional<double> position, duration;
        std::optional<int32_t> count;
        const char *title, *state, *positionText, *durationText, *bar, *countText;
    } cases[] = {
        {u"C:\\Music\\Song.mp3", u"PLAYING", 75.9, 300.0, 12, "Song", "", "1:15", "5:00", "[--|-------]", "12"},
        {u"C:\\Music\\a.b.mp3", u"PAUSED", 0.0, 300.0, 0, "a.b", "[paused]", "0:00", "5:00", "[|---------]", "0"},
        {u"C:\\Music\\Song", u"STOPPED", 3600.0, 3600.0, {}, "Song", "[stopped]", "1:00:00", "1:00:00", "[----------|", "old"},
        {u"Song.mp3", u"P", 10.0, 0.0, {}, "old", "", "0:10", "0:00", "old", "old"}, // no folder, no bar
        {u"", {}, {}, {}, {}, "old", "old", "old", "old", "old", "old"},
        {u"C:\\Song.mp3", u"", std::nan(""), 60.0, {}, "Song", "", "0:00", "1:00", "[|---------]", "old"},
        {u"C:\\Song.mp3", u"PAUSED", 30.0, std::numeric_limits<double>::infinity(), {}, "Song", "[paused]", "0:30",
         "596523:1", "[|---------]", "old"}, // held to 2^31 - 1 s, cut to field 0
    };
    for (const auto &c : cases) {
        JukeAnswers a;
        a.fileName = c.fileName;
        if (c.status)
            a.status = *c.status;
        a.position = c.position;
        a.duration = c.duration;
        a.count = c.count;
        ReaderFields f(JUKE_VERSION_SIZE);
        applyJukeAnswers(a, wideToAsciiFallback, f.view());
        SCOPED_TRACE(c.title);
        EXPECT_EQ(f[FIELD_TITLE], c.title);
        EXPECT_EQ(f[FIELD_STATE], c.state);
        EXPECT_EQ(f[FIELD_POSITION], c.positionText);
        EXPECT_EQ(f[FIELD_DURATION], c.durationText);
        EXPECT_EQ(f[FIELD_TRACK_BAR], c.bar);
        EXPECT_EQ(f[FIELD_PLAYLIST_LENGTH], c.countText);
        EXPECT_EQ(f[FIELD_VOLUME], "old");
    }
}

TEST(JukeAnswers, AFileNameOutsideTheCodePageKeepsItsWideTitle) {
    const std::u16string hebrew = u"\u05E9\u05D9\u05E8"; // "song"
    JukeAnswers a;
    const std::u16string path = u"C:\\\u05DE\\" + hebrew + u".v2.mp3";
    a.fileName = path;
    ReaderFields f(JUKE_VERSION_SIZE);
    std::u16string wide[PLAYER_FIELD_COUNT];
    PlayerFieldBuffers view = f.view();
    view.wide = wide;
    applyJukeAnswers(a, wideToAsciiFallback, view);
    EXPECT_EQ(f[FIELD_TITLE], "???.v2");
    EXPECT_TRUE(wide[FIELD_TITLE] == hebrew + u".v2");
    EXPECT_TRUE(wide[FIELD_STATE].empty());
}

TEST(JukeAnswers, VersionIsCutToNineCharacters) {
    char version[JUKE_VERSION_SIZE];
    formatJukeVersion(version, sizeof version, u"1.2.3.4.5.6", wideToAsciiFallback);
    EXPECT_STREQ(version, "Juke 1.2.3.4.5"); // nine characters fill the 15 bytes
    formatJukeVersion(version, sizeof version, u"", wideToAsciiFallback);
    EXPECT_STREQ(version, "Juke ");
}

TEST(YmeAnswers, FillsTheFields) {
    YmeAnswers a;
    a.lengthMs = 5400000;
    a.positionMs = 4500000; // 75 minutes into a long mix
    a.paused = 0;
    a.playing = 1;
    a.volume = 16384;
    a.artist = u"Artist";
    a.title = u"Song";
    a.bitrate = u"192 kbps stereo";
    a.sampleRate = u"44.1 kHz";
    ReaderFields f(YME_VERSION_SIZE);
    EXPECT_EQ(applyYmeAnswers(a, "[paused]", "[stopped]", wideToAsciiFallback, f.view()) & fieldBit(FIELD_VERSION), 0);
    EXPECT_EQ(f[FIELD_DURATION], "90:00");
    EXPECT_EQ(f[FIELD_POSITION], "75:00");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[--------|-]");
    EXPECT_EQ(f[FIELD_STATE], "");
    EXPECT_EQ(f[FIELD_VOLUME], "50%");
    EXPECT_EQ(f[FIELD_TITLE], "Artist - Song");
    EXPECT_EQ(f[FIELD_BITRATE], "192 kbps ");
    EXPECT_EQ(f[FIELD_FREQUENCY], "44.1 kHz");
    EXPECT_EQ(f[FIELD_VERSION], "old");
}

TEST(YmeAnswers, StepsAfterAFailureKeepTheirFields) {
    struct Case {
        const char *what;
        YmeAnswers answers;
        uint16_t written;
        const char *state, *bar;
    } cases[] = {
        {"nothing answered", {}, 0, "old", "old"},
        {"length only", {5000, {}, {}, {}, {}, {}, {}, {}, {}}, fieldBit(FIELD_DURATION), "old", "old"},
        {"position at 0", {5000, 0, {}, {}, {}, {}, {}, {}, {}},
         fieldBit(FIELD_DURATION) | fieldBit(FIELD_POSITION), "old", "old"},
        {"shorter than a second", {900, 500, {}, {}, {}, {}, {}, {}, {}},
         fieldBit(FIELD_DURATION) | fieldBit(FIELD_POSITION), "old", "old"},
        {"paused", {5000, 2000, 1, {}, {}, {}, {}, {}, {}},
         fieldBit(FIELD_DURATION) | fieldBit(FIELD_POSITION) | fieldBit(FIELD_TRACK_BAR) | fieldBit(FIELD_STATE),
         "[paused]", "[----|-----]"},
        {"not paused, playing unanswered", {5000, 2000, 0, {}, {}, {}, {}, {}, {}},
         fieldBit(FIELD_DURATION) | fieldBit(FIELD_POSITION) | fieldBit(FIELD_TRACK_BAR), "old", "[----|-----]"},
        {"stopped", {5000, 2000, 0, 0, {}, {}, {}, {}, {}},
         fieldBit(FIELD_DURATION) | fieldBit(FIELD_POSITION) | fieldBit(FIELD_TRACK_BAR) | fieldBit(FIELD_STATE),
         "[stopped]", "[----|-----]"},
    };
    for (const auto &c : cases) {
        ReaderFields f(YME_VERSION_SIZE);
        EXPECT_EQ(applyYmeAnswers(c.answers, "[paused]", "[stopped]", wideToAsciiFallback, f.view()), c.written)
            << c.what;
        EXPECT_EQ(f[FIELD_STATE], c.state) << c.what;
        EXPECT_EQ(f[FIELD_TRACK_BAR], c.bar) << c.what;
    }
}
