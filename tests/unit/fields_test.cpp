#include "players/fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Twelve buffers of a reader, sized as the base class and the Winamp reader size them.
struct Fields {
    char buf[PLAYER_FIELD_COUNT][FIELD_SIZE];
    PlayerFieldBuffers view;

    Fields() {
        for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
            std::strcpy(buf[k], "old");
            view.text[k] = buf[k];
            view.size[k] = FIELD_SIZE;
        }
        view.size[FIELD_DURATION] = FIELD_DURATION_SIZE;
        view.size[FIELD_VERSION] = WINAMP_VERSION_SIZE;
    }
    std::string operator[](size_t k) const { return buf[k]; }
};

WinampAnswers playing(const char *title) {
    WinampAnswers a{};
    a.duration = 252;
    a.positionMs = 63500;
    a.state = 1;
    a.titleRead = true;
    a.titleBytes = title;
    a.titleSize = std::strlen(title) + 1;
    a.bitrate = 192;
    a.channels = 2;
    a.sampleRate = 44;
    a.playlistLength = 17;
    a.index = 2;
    a.barLength = 252;
    a.barPositionMs = 63500;
    return a;
}

} // namespace

TEST(TrackTime, MinutesThenHours) {
    struct Case {
        int64_t seconds;
        size_t size;
        const char *want;
    } cases[] = {
        {0, FIELD_SIZE, "0:00"},
        {59, FIELD_SIZE, "0:59"},
        {252, FIELD_SIZE, "4:12"},
        {3599, FIELD_SIZE, "59:59"},
        {3600, FIELD_SIZE, "1:00:00"},
        {3661, FIELD_SIZE, "1:01:01"},
        {359999, FIELD_DURATION_SIZE, "99:59:59"}, // exact fit of field 0
        {360000, FIELD_DURATION_SIZE, "100:00:0"}, // one over: cut
    };
    for (const auto &c : cases) {
        char buf[FIELD_SIZE];
        formatTrackTime(buf, c.size, c.seconds);
        EXPECT_STREQ(buf, c.want) << c.seconds;
    }
}

TEST(TrackBar, MarkerAtTheTenthReached) {
    struct Case {
        int64_t position, duration, lastTenth;
        const char *want;
    } cases[] = {
        {0, 200, 10, "[|---------]"},
        {19, 200, 10, "[|---------]"},
        {20, 200, 10, "[-|--------]"},
        {199, 200, 10, "[---------|]"},
        {200, 200, 10, "[----------|"}, // the very end marks the closing bracket
        {200, 200, 9, "[----------]"},  // readers that stop at the last dash
        {201 * 2, 200, 10, "[----------]"},
        {-20, 200, 10, "[----------]"},
    };
    for (const auto &c : cases) {
        char buf[FIELD_SIZE];
        formatTrackBar(buf, sizeof buf, trackBarTenth(c.position, c.duration), c.lastTenth);
        EXPECT_STREQ(buf, c.want) << c.position << "/" << c.duration;
    }
    char small[5];
    EXPECT_EQ(formatTrackBar(small, sizeof small, 0), 4u);
    EXPECT_STREQ(small, "[|--");
}

TEST(PlayerFieldTexts, SmallFormats) {
    EXPECT_EQ(playStateText(1, "paused", "stopped"), "");
    EXPECT_EQ(playStateText(3, "paused", "stopped"), "paused");
    EXPECT_EQ(playStateText(0, "paused", "stopped"), "stopped");
    EXPECT_EQ(playStateText(-1, "paused", "stopped"), "stopped");
    EXPECT_EQ(playStateText(3, std::string(120, 'p'), "").size(), STATE_TEXT_MAX);

    EXPECT_STREQ(channelsText(1), "mono");
    EXPECT_STREQ(channelsText(2), "stereo");
    EXPECT_STREQ(channelsText(0), "stereo");
    EXPECT_STREQ(channelsText(-1), "mono");

    char buf[FIELD_SIZE];
    formatBitrate(buf, sizeof buf, 192);
    EXPECT_STREQ(buf, "192kbps");
    formatSampleRate(buf, sizeof buf, 44);
    EXPECT_STREQ(buf, "44kHz");
    formatVolume(buf, sizeof buf, 80);
    EXPECT_STREQ(buf, "80%");

    struct Version {
        int32_t value;
        bool qcd;
        const char *want;
    } versions[] = {
        {0x5666, false, "Winamp 5.66"},
        {0x2091, false, "Winamp 2.91"},
        {0x5005, false, "Winamp 5.05"},
        {0x7FFFFFFF, false, "Winamp 7ffff.f"}, // cut to the 15-byte buffer
        {0x00040033, true, "QCD 4.51"},
        {0x0003FFFF, true, "QCD 3.-1"},
        {0x7FFF7FFF, true, "QCD 32767.3276"},
    };
    for (const auto &v : versions) {
        char version[WINAMP_VERSION_SIZE];
        if (v.qcd)
            formatQcdVersion(version, sizeof version, v.value);
        else
            formatWinampVersion(version, sizeof version, v.value);
        EXPECT_STREQ(version, v.want) << std::hex << v.value;
    }
}

TEST(PlayerFieldTexts, TitleBytesAndBuffering) {
    const char bytes[] = {'a', 'b', '\0', 'c'};
    EXPECT_EQ(textUpToNul(bytes, sizeof bytes), "ab");
    EXPECT_EQ(textUpToNul(bytes, 2), "ab");
    EXPECT_EQ(textUpToNul(bytes, 1), "a");
    EXPECT_EQ(textUpToNul(nullptr, 0), "");
    EXPECT_TRUE(isBufferingTitle("Radio Prebuffering : 40%"));
    EXPECT_TRUE(isBufferingTitle("[Buffer: 40%] Radio"));
    EXPECT_FALSE(isBufferingTitle("[Buffering...]"));
    EXPECT_FALSE(isBufferingTitle("Prebuffering: 40%"));
}

TEST(WinampAnswers, FillsTheFields) {
    Fields f;
    CWinampTrack track;
    applyWinampAnswers(playing("Artist - Title"), "[paused]", "[stopped]", track, f.view);
    EXPECT_EQ(f[FIELD_DURATION], "4:12");
    EXPECT_EQ(f[FIELD_POSITION], "1:03");
    EXPECT_EQ(f[FIELD_STATE], "");
    EXPECT_EQ(f[FIELD_VOLUME], "old"); // not supplied
    EXPECT_EQ(f[FIELD_TITLE], "Artist - Title");
    EXPECT_EQ(f[FIELD_BITRATE], "192kbps");
    EXPECT_EQ(f[FIELD_CHANNELS], "stereo");
    EXPECT_EQ(f[FIELD_FREQUENCY], "44kHz");
    EXPECT_EQ(f[FIELD_PLAYLIST_LENGTH], "17");
    EXPECT_EQ(f[FIELD_VERSION], "old"); // written by detect
    EXPECT_EQ(f[FIELD_TRACK_NUMBER], "3");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[--|-------]");
}

TEST(WinampAnswers, MissingAnswersAndTheOneHourTrack) {
    Fields f;
    CWinampTrack track;
    WinampAnswers a = playing("Song");
    a.duration = 3600;
    a.positionMs = 3599000;
    a.barLength = 3600;
    a.barPositionMs = 3599000;
    a.state = 3;
    applyWinampAnswers(a, "[paused]", "[stopped]", track, f.view);
    EXPECT_EQ(f[FIELD_DURATION], "1:00:00");
    EXPECT_EQ(f[FIELD_POSITION], "59:59");
    EXPECT_EQ(f[FIELD_STATE], "[paused]");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[---------|]");

    a.positionMs = a.barPositionMs = 3600000;
    applyWinampAnswers(a, "[paused]", "[stopped]", track, f.view);
    EXPECT_EQ(f[FIELD_POSITION], "1:00:00");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[----------|");

    a.duration = -1; // no track: duration empties, position and bar stay
    a.positionMs = -1;
    a.barLength = -1;
    a.state = 0;
    a.titleRead = false;
    applyWinampAnswers(a, "[paused]", "[stopped]", track, f.view);
    EXPECT_EQ(f[FIELD_DURATION], "");
    EXPECT_EQ(f[FIELD_POSITION], "1:00:00");
    EXPECT_EQ(f[FIELD_STATE], "[stopped]");
    EXPECT_EQ(f[FIELD_TITLE], "Song");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[----------|");
}

TEST(WinampAnswers, VariableBitrateKeepsTheFirstValueUntilTheTitleChanges) {
    Fields f;
    CWinampTrack track;
    struct Step {
        const char *title;
        int32_t bitrate;
        const char *wantTitle;
        const char *wantBitrate;
    } steps[] = {
        {"A", 192, "A", "192kbps"},
        {"A", 160, "A", "192kbps"}, // varies: field 5 is no longer updated
        {"A", 192, "A", "192kbps"},
        {"B", 128, "B", "128kbps"}, // new title, new sample
        {"B", 128, "B", "128kbps"},
        // Buffering replaces the title but keeps the sample...
        {"B [Buffer: 20%]", 128, "[Buffering...]", "128kbps"},
        {"B", 96, "B", "128kbps"}, // ...so B is no new title here
        {"C", 96, "C", "96kbps"},
    };
    for (const auto &s : steps) {
        WinampAnswers a = playing(s.title);
        a.bitrate = s.bitrate;
        applyWinampAnswers(a, "", "", track, f.view);
        EXPECT_EQ(f[FIELD_TITLE], s.wantTitle) << s.title << " " << s.bitrate;
        EXPECT_EQ(f[FIELD_BITRATE], s.wantBitrate) << s.title << " " << s.bitrate;
    }
}

TEST(WinampAnswers, AHeldBitrateFieldKeepsTheSample) {
    Fields f;
    CWinampTrack track;
    applyWinampAnswers(playing("A"), "", "", track, f.view); // sample 192
    PlayerFieldBuffers held = f.view;
    held.text[FIELD_BITRATE] = nullptr;
    WinampAnswers unanswered = playing("A");
    unanswered.bitrate = 0;
    applyWinampAnswers(unanswered, "", "", track, held);
    std::strcpy(f.buf[FIELD_BITRATE], "old");
    applyWinampAnswers(playing("A"), "", "", track, f.view);
    EXPECT_EQ(f[FIELD_BITRATE], "192kbps"); // a sample turned "varies" would have kept "old"
}

TEST(WinampAnswers, TitleIsReadUpTo245Bytes) {
    Fields f;
    CWinampTrack track;
    const std::string raw(300, 't'); // no NUL within the bytes read
    WinampAnswers a = playing("");
    a.titleBytes = raw.data();
    a.titleSize = raw.size();
    applyWinampAnswers(a, "", "", track, f.view);
    EXPECT_EQ(f[FIELD_TITLE], std::string(WINAMP_TITLE_READ, 't'));
}

TEST(QcdAnswers, FillsTheFields) {
    Fields f;
    f.view.size[FIELD_VERSION] = QCD_VERSION_SIZE;
    const std::string raw(300, 'q');
    QcdAnswers a{};
    a.durationMs = 3600000;
    a.positionMs = 61999;
    a.state = 3;
    a.titleRead = true;
    a.titleBytes = raw.data();
    a.titleSize = raw.size();
    a.channels = 1;
    a.sampleRateHz = 44100;
    a.playlistLength = 5;
    a.version = 0x00040033;
    a.index = 0;
    a.barLength = 3600;
    a.barPositionMs = 360000;
    applyQcdAnswers(a, "[paused]", "[stopped]", f.view);
    EXPECT_EQ(f[FIELD_DURATION], "1:00:00");
    EXPECT_EQ(f[FIELD_POSITION], "1:01");
    EXPECT_EQ(f[FIELD_STATE], "[paused]");
    EXPECT_EQ(f[FIELD_VOLUME], "old");
    EXPECT_EQ(f[FIELD_TITLE], std::string(FIELD_SIZE - 1, 'q')); // cut to the field
    EXPECT_EQ(f[FIELD_BITRATE], "old");
    EXPECT_EQ(f[FIELD_CHANNELS], "mono");
    EXPECT_EQ(f[FIELD_FREQUENCY], "44kHz");
    EXPECT_EQ(f[FIELD_PLAYLIST_LENGTH], "5");
    EXPECT_EQ(f[FIELD_VERSION], "QCD 4.51");
    EXPECT_EQ(f[FIELD_TRACK_NUMBER], "1");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[-|--------]");

    a.durationMs = a.positionMs = -1; // both keep their text
    a.titleRead = false;              // the title empties
    a.barLength = 0;
    applyQcdAnswers(a, "[paused]", "[stopped]", f.view);
    EXPECT_EQ(f[FIELD_DURATION], "1:00:00");
    EXPECT_EQ(f[FIELD_POSITION], "1:01");
    EXPECT_EQ(f[FIELD_TITLE], "");
    EXPECT_EQ(f[FIELD_TRACK_BAR], "[-|--------]");

    a.titleRead = true;
    a.titleBytes = "Prebuffering : 10%";
    a.titleSize = std::strlen(a.titleBytes);
    applyQcdAnswers(a, "", "", f.view);
    EXPECT_EQ(f[FIELD_TITLE], "[Buffering...]");
}
