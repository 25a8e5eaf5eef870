#include "players/fields.h"
#include "players/message_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Payloads and answers come in exactly sized heap blocks, so reading one
// byte past them is caught.
std::vector<char> bytes(const std::string &s) { return std::vector<char>(s.begin(), s.end()); }

BsPlayerAnswers bsPlaying(const char *path = nullptr, size_t pathSize = 0) {
    BsPlayerAnswers a{};
    a.version = 0x0201038A;
    a.lengthMs = 225000;
    a.positionMs = 61500;
    a.state = 2;
    a.volume = 20;
    a.path = path;
    a.pathSize = pathSize;
    return a;
}

} // namespace

TEST(BsPlayerField, EachIndexFromItsAnswers) {
    const std::vector<char> path = bytes("C:\\Music\\Song.mp3\0garbage"s);
    struct Case {
        size_t index;
        int32_t lengthMs, positionMs, state;
        const char *want;
    } cases[] = {
        {FIELD_DURATION, 225000, 0, 0, "0:03:45"},
        {FIELD_DURATION, 3723999, 0, 0, "1:02:03"},
        {FIELD_DURATION, 0, 0, 0, "0:00:00"}, // no answer
        {FIELD_POSITION, 0, 61500, 0, "0:01:01"},
        {FIELD_STATE, 0, 0, 0, "[stopped]"},
        {FIELD_STATE, 0, 0, 1, "[paused]"},
        {FIELD_STATE, 0, 0, 2, ""},
        {FIELD_VOLUME, 0, 0, 0, "80%"},
        {FIELD_TITLE, 0, 0, 0, "Song"},
        {FIELD_VERSION, 0, 0, 0, "BSplayer 2.1.38a"},
        {FIELD_TRACK_BAR, 200000, 0, 0, "[|---------]"},
        {FIELD_TRACK_BAR, 200000, 199999, 0, "[---------|]"},
        {FIELD_TRACK_BAR, 200000, 200000, 0, "[----------]"}, // the end: no marker
        {FIELD_TRACK_BAR, 0, 5000, 0, "[|---------]"},        // no length: first dash
        {FIELD_TRACK_BAR, 200000, -20000, 0, "[----------]"},
        {FIELD_BITRATE, 0, 0, 0, ""},
        {FIELD_PLAYLIST_LENGTH, 0, 0, 0, ""},
        {FIELD_TRACK_NUMBER, 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        BsPlayerAnswers a = bsPlaying(path.data(), path.size());
        a.lengthMs = c.lengthMs;
        a.positionMs = c.positionMs;
        a.state = c.state;
        char out[FIELD_SIZE];
        std::memset(out, 'x', sizeof out);
        formatBsPlayerField(c.index, a, "[paused]", "[stopped]", out, sizeof out);
        EXPECT_STREQ(out, c.want) << c.index << " " << c.lengthMs << " " << c.positionMs;
    }
}

TEST(BsPlayerField, VolumeDoesNotOverflow) {
    BsPlayerAnswers a = bsPlaying();
    a.volume = 0x40000000;
    char out[FIELD_SIZE];
    formatBsPlayerField(FIELD_VOLUME, a, "", "", out, sizeof out);
    EXPECT_STREQ(out, "4294967296%");
}

TEST(BsPlayerField, CutToTheBuffer) {
    struct Case {
        size_t size;
        const char *want;
    } cases[] = {
        {8, "0:03:45"}, // exact fit
        {7, "0:03:4"},  // one short
        {1, ""},
    };
    const BsPlayerAnswers a = bsPlaying();
    for (const auto &c : cases) {
        auto out = std::make_unique<char[]>(c.size);
        EXPECT_EQ(formatBsPlayerField(FIELD_DURATION, a, "", "", out.get(), c.size), std::strlen(c.want));
        EXPECT_STREQ(out.get(), c.want);
    }
    char untouched = 'x';
    formatBsPlayerField(FIELD_DURATION, a, "", "", &untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

TEST(BsPlayerTitle, FileNameWithoutFolderAndExtension) {
    const std::string full(BSP_FILENAME_SIZE, 'n'); // BSPlayer filled the buffer, no NUL
    struct Case {
        std::string path;
        std::string want;
    } cases[] = {
        {"C:\\Music\\Song.mp3", "Song"},
        {"Song.mp3", "Song"},
        {"C:\\Music\\Song", "C:\\Music\\Song"}, // no '.': the whole path
        {"C:\\Mu.sic\\Song", "Mu"},             // cut at the last '.' first
        {"C:\\Music\\.mp3", ""},
        {"C:\\Music\\Song.mp3\0.x\\y"s, "Song"},
        {"", ""},
        {full, full},
        {full.substr(0, 250) + ".mp3" + full.substr(0, 6), full.substr(0, 250)},
    };
    for (const auto &c : cases) {
        const std::vector<char> path = bytes(c.path);
        EXPECT_EQ(bsPlayerTitle(path.data(), path.size()), c.want) << c.path;
    }
    EXPECT_EQ(bsPlayerTitle(nullptr, 260), "");
}

TEST(JetAudioReplies, TakesTheTextWithinThePayload) {
    const std::string title249(JETAUDIO_TITLE_SIZE - 1, 't');
    const std::string artist99(JETAUDIO_ARTIST_SIZE - 1, 'a');
    struct Case {
        uintptr_t code;
        std::string payload;
        bool taken;
        std::string title, artist;
    } cases[] = {
        {JETAUDIO_TITLE_REPLY, "Song\0"s, true, "Song", "old artist"},
        {JETAUDIO_ARTIST_REPLY, "Artist\0"s, true, "old title", "Artist"},
        {JETAUDIO_TITLE_REPLY, "Song", true, "Song", "old artist"},                   // no terminator
        {JETAUDIO_TITLE_REPLY, "So\0ng"s, true, "So", "old artist"},
        {JETAUDIO_TITLE_REPLY, title249 + '\0', true, title249, "old artist"},         // exact fit
        {JETAUDIO_TITLE_REPLY, title249 + "u\0"s, true, title249, "old artist"},       // one over
        {JETAUDIO_ARTIST_REPLY, artist99 + '\0', true, "old title", artist99},
        {JETAUDIO_ARTIST_REPLY, artist99 + "b", true, "old title", artist99},
        {JETAUDIO_TITLE_REPLY, "\0"s, true, "", "old artist"},
        {JETAUDIO_TITLE_REPLY, "", false, "old title", "old artist"}, // empty payload
        {0x3003, "Song\0"s, false, "old title", "old artist"},
    };
    for (const auto &c : cases) {
        CJetAudioReplies replies;
        const std::vector<char> seed = bytes("old title"), seedArtist = bytes("old artist");
        replies.take(JETAUDIO_TITLE_REPLY, seed.data(), seed.size());
        replies.take(JETAUDIO_ARTIST_REPLY, seedArtist.data(), seedArtist.size());
        const std::vector<char> payload = bytes(c.payload);
        EXPECT_EQ(replies.take(c.code, payload.data(), payload.size()), c.taken) << c.payload;
        EXPECT_EQ(replies.title(), c.title) << c.payload;
        EXPECT_EQ(replies.artist(), c.artist) << c.payload;
    }
    CJetAudioReplies replies;
    EXPECT_FALSE(replies.take(JETAUDIO_TITLE_REPLY, nullptr, 10));
}

TEST(JetAudioField, EachIndexFromItsAnswers) {
    CJetAudioReplies replies;
    const std::vector<char> title = bytes("T\0"s), artist = bytes("A\0"s);
    replies.take(JETAUDIO_TITLE_REPLY, title.data(), title.size());
    replies.take(JETAUDIO_ARTIST_REPLY, artist.data(), artist.size());
    JetAudioAnswers a{};
    a.listLength = 12;
    a.trackNumber = 3;
    a.positionMs = 61000;
    a.lengthMs = 225000;
    a.volume = 75;
    a.versionMajor = 8;
    a.versionMinor = 1;
    a.versionBuild = 3;
    struct Case {
        size_t index;
        int32_t state;
        const char *want;
    } cases[] = {
        {FIELD_DURATION, 0, "0:03:45"},
        {FIELD_POSITION, 0, "0:01:01"},
        {FIELD_STATE, 529, "[paused]"},
        {FIELD_STATE, 525, "[stopped]"},
        {FIELD_STATE, 0, ""},
        {FIELD_VOLUME, 0, "75%"},
        {FIELD_TITLE, 0, "A - T"},
        {FIELD_PLAYLIST_LENGTH, 0, "12"},
        {FIELD_VERSION, 0, "jetAudio 8.1.3"},
        {FIELD_TRACK_NUMBER, 0, "3"},
        {FIELD_TRACK_BAR, 0, "[--|-------]"},
        {FIELD_BITRATE, 0, ""},
        {FIELD_CHANNELS, 0, ""},
        {FIELD_FREQUENCY, 0, ""},
    };
    for (const auto &c : cases) {
        a.state = c.state;
        char out[FIELD_SIZE];
        formatJetAudioField(c.index, a, replies, "[paused]", "[stopped]", out, sizeof out);
        EXPECT_STREQ(out, c.want) << c.index << " " << c.state;
    }
}

TEST(JetAudioField, TitleOfTheLongestRepliesFitsAField) {
    CJetAudioReplies replies;
    const std::string title(400, 't'), artist(400, 'a');
    replies.take(JETAUDIO_TITLE_REPLY, title.data(), title.size());
    replies.take(JETAUDIO_ARTIST_REPLY, artist.data(), artist.size());
    char out[FIELD_SIZE];
    EXPECT_EQ(formatJetAudioField(FIELD_TITLE, JetAudioAnswers{}, replies, "", "", out, sizeof out), FIELD_SIZE - 1);
    EXPECT_EQ(std::string(out), std::string(99, 'a') + " - " + std::string(147, 't'));
}

TEST(BridgeText, CopiedUpToItsNulOrTheBuffer) {
    struct Case {
        std::string answer; // held without a terminator when it has none
        size_t size;
        const char *want;
    } cases[] = {
        {"Song\0"s, FIELD_SIZE, "Song"},
        {std::string(FIELD_SIZE - 1, 'b'), FIELD_SIZE, nullptr}, // exact fit, nothing read past it
        {std::string(FIELD_SIZE - 2, 'b'), FIELD_SIZE - 2, nullptr},
        {"\0"s, FIELD_SIZE, ""},
    };
    for (const auto &c : cases) {
        const std::vector<char> answer = bytes(c.answer);
        auto out = std::make_unique<char[]>(c.size);
        ASSERT_TRUE(copyBridgeText(answer.data(), out.get(), c.size));
        const std::string want = c.want ? c.want : c.answer.substr(0, c.size - 1);
        EXPECT_EQ(out.get(), want);
    }
    char untouched[4] = "abc";
    EXPECT_FALSE(copyBridgeText(nullptr, untouched, sizeof untouched));
    EXPECT_STREQ(untouched, "abc");
}
