// The Winamp and QCD readers against their doubles, the reader base and its
// adapter for the macro expansion, and the reader factory.
#include "players/player_factory.h"
#include "players/winamp_reader.h"
#include "status/player_source.h"
#include "ui/pages.h"

#include "doubles/winamp/player_double_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

using player_double::Process;

void testStateTexts(StateTexts &texts) {
    std::strcpy(texts.paused, "on hold");
    std::strcpy(texts.stopped, "silence");
}

class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.stateTexts = testStateTexts;
        log_ = CreateWindowExA(0, "EDIT", "", ES_MULTILINE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(log_, nullptr);
        attachLogEdit(log_);
    }
    void TearDown() override {
        attachLogEdit(nullptr);
        DestroyWindow(log_);
    }

    // Log lines without their time stamps, oldest first.
    std::string logLines() const {
        char buf[4096] = "";
        GetWindowTextA(log_, buf, sizeof buf);
        std::string text = buf, lines;
        for (size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
            lines = text.substr(11, end - 11) + "\n" + lines; // "[hh:mm:ss] " comes first
        return lines;
    }
    void clearLog() { SetWindowTextA(log_, ""); }

    static std::string field(const CPlayerReader &reader, size_t k) {
        const char *text = reader.field(k);
        return text ? text : "<null>";
    }

    HWND log_ = nullptr;
    PlayerHost host_;
};

const char kFirst[] = "Artist - First Song";

using FieldTexts = std::array<std::string, PLAYER_FIELD_COUNT>;

FieldTexts texts(const CPlayerReader &reader) {
    FieldTexts all;
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        all[k] = reader.field(k) ? reader.field(k) : "<null>";
    return all;
}

// ---- Both players ------------------------------------------------------------

TEST_F(PlayersTest, EveryFieldWhilePlayingPausedAndStopped) {
    struct Player {
        const char *exe;
        std::unique_ptr<CPlayerReader> (*make)(PlayerHost &host);
        const char *started;
        FieldTexts playing;
    } const players[] = {
        {"winamp.exe", [](PlayerHost &h) { return std::unique_ptr<CPlayerReader>(new CWinampReader(h)); },
         "Winamp session started",
         {"4:12", "1:03", "", "", kFirst, "192kbps", "stereo", "44kHz", "3", "Winamp 5.66", "1", "[--|-------]"}},
        // QCD answers its sample rate in Hz and has no volume and no bitrate.
        {"qcd.exe", [](PlayerHost &h) { return std::unique_ptr<CPlayerReader>(new CQcdReader(h)); },
         "QCD session started",
         {"4:12", "1:03", "", "", kFirst, "", "stereo", "44kHz", "3", "QCD 4.51", "1", "[--|-------]"}},
    };
    const struct {
        const char *script, *state;
    } states[] = {{"state 1", ""}, {"state 3", "on hold"}, {"state 0", "silence"}, {"state 2", "silence"}};
    for (const Player &p : players) {
        clearLog();
        Process player(p.exe);
        ASSERT_TRUE(player.start());
        std::unique_ptr<CPlayerReader> reader = p.make(host_);
        ASSERT_TRUE(reader->hasPlayer()) << p.exe;
        EXPECT_EQ(logLines(), std::string(p.started) + "\n");
        for (const auto &state : states) {
            ASSERT_TRUE(player.script(state.script));
            reader->refresh();
            FieldTexts want = p.playing;
            want[FIELD_STATE] = state.state;
            EXPECT_EQ(texts(*reader), want) << p.exe << " " << state.script;
        }
    }
}

// ---- Winamp ----------------------------------------------------------------

TEST_F(PlayersTest, WinampSendsTheProtocolsRequestsInOrder) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CWinampReader reader(host_);
    EXPECT_EQ(winamp.requests(), "1024 0 0\n");
    winamp.clearLog();
    reader.refresh();
    EXPECT_EQ(winamp.requests(), "1024 1 105\n1024 0 105\n1024 0 104\n1024 0 125\n1024 0 212\n1024 1 126\n"
                                 "1024 2 126\n1024 0 126\n1024 0 124\n1024 0 125\n1024 1 105\n1024 0 105\n");
    // Without a positive length the track bar's position is not asked for.
    ASSERT_TRUE(winamp.script("length -1"));
    winamp.clearLog();
    reader.refresh();
    const std::string requests = winamp.requests();
    EXPECT_EQ(requests.substr(requests.size() - 22), "1024 0 125\n1024 1 105\n");
}

TEST_F(PlayersTest, WinampTimesAndTrackBar) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CWinampReader reader(host_);
    struct Case {
        const char *script;
        const char *duration, *position, *bar;
    } cases[] = {
        {"length 3600000; position 3599000", "1:00:00", "59:59", "[---------|]"},
        {"length 3600000; position 3600000", "1:00:00", "1:00:00", "[----------|"}, // the end marks the bracket
        {"length 3600000; position 0", "1:00:00", "0:00", "[|---------]"},
        {"length 252000; position 251999", "4:12", "4:11", "[---------|]"},
        // A length that reads as 0 seconds: the track bar keeps its text.
        {"length 999; position 500", "0:00", "0:00", "[---------|]"},
        {"length 7322000; position 61000", "2:02:02", "1:01", "[|---------]"},
        // No track: the duration empties, position and track bar keep their texts.
        {"length -1; position -1", "", "1:01", "[|---------]"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(winamp.script(c.script));
        reader.refresh();
        EXPECT_EQ(field(reader, FIELD_DURATION), c.duration) << c.script;
        EXPECT_EQ(field(reader, FIELD_POSITION), c.position) << c.script;
        EXPECT_EQ(field(reader, FIELD_TRACK_BAR), c.bar) << c.script;
    }
}

TEST_F(PlayersTest, WinampTitlesTrackNumbersAndBuffering) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CWinampReader reader(host_);
    const std::string longTitle(300, 'L');
    struct Case {
        std::string script, title, number;
    } cases[] = {
        {"index 1", "Artist - Second Song", "2"},
        {"index 0; title 0 Prebuffering : 40%", "[Buffering...]", "1"},
        {"title 0 Radio [Buffer: 10%]", "[Buffering...]", "1"},
        // No NUL within the 245 bytes read: the title stops there.
        {"title 0 " + longTitle, longTitle.substr(0, 245), "1"},
        // No entry at that index: address 0, the read fails and the title stays.
        {"index 9", longTitle.substr(0, 245), "10"},
        {"index 7; count 8", "", "8"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(winamp.script(c.script));
        reader.refresh();
        EXPECT_EQ(field(reader, FIELD_TITLE), c.title) << c.script;
        EXPECT_EQ(field(reader, FIELD_TRACK_NUMBER), c.number) << c.script;
    }
    EXPECT_EQ(field(reader, FIELD_PLAYLIST_LENGTH), "8");
}

TEST_F(PlayersTest, WinampVariableBitrateKeepsTheFirstValueUntilTheNextTitle) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CWinampReader reader(host_);
    struct Step {
        const char *script;
        const char *bitrate;
    } steps[] = {
        {"bitrate 192", "192kbps"},
        {"bitrate 160", "192kbps"}, // varies: field 5 stops following
        {"bitrate 192", "192kbps"},
        // A buffering stream is no new title: the sample stays.
        {"title 0 Prebuffering : 10%; bitrate 128", "192kbps"},
        {"title 0 Artist - First Song", "192kbps"},
        {"index 1; bitrate 128", "128kbps"}, // a new title starts over
        {"bitrate 128", "128kbps"},
    };
    for (const Step &s : steps) {
        ASSERT_TRUE(winamp.script(s.script));
        reader.refresh();
        EXPECT_EQ(field(reader, FIELD_BITRATE), s.bitrate) << s.script;
    }
    ASSERT_TRUE(winamp.script("channels 1; rate 22"));
    reader.refresh();
    EXPECT_EQ(field(reader, FIELD_CHANNELS), "mono");
    EXPECT_EQ(field(reader, FIELD_FREQUENCY), "22kHz");
}

TEST_F(PlayersTest, WinampClosingEndsTheSessionAndDetectionStartsOver) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CWinampReader reader(host_);
    reader.refresh();
    winamp.stop();
    reader.refresh();
    EXPECT_FALSE(reader.hasPlayer());
    EXPECT_EQ(logLines(), "Winamp session started\nWinamp session ended\n");
    EXPECT_EQ(field(reader, FIELD_TITLE), kFirst); // what the expansion no longer reads

    reader.refresh(); // still nothing to find
    EXPECT_FALSE(reader.hasPlayer());
    Process again;
    ASSERT_TRUE(again.start("version 0x5091"));
    reader.refresh();
    EXPECT_TRUE(reader.hasPlayer());
    EXPECT_EQ(field(reader, FIELD_VERSION), "Winamp 5.91");
    EXPECT_EQ(logLines(), "Winamp session started\nWinamp session ended\nWinamp session started\n");
}

TEST_F(PlayersTest, WinampReaderEndsItsSessionOnlyWithAPlayer) {
    {
        CWinampReader reader(host_);
        EXPECT_FALSE(reader.hasPlayer());
    }
    EXPECT_EQ(logLines(), "");
    Process winamp;
    ASSERT_TRUE(winamp.start());
    { CWinampReader reader(host_); }
    EXPECT_EQ(logLines(), "Winamp session started\nWinamp session ended\n");
}

// A hung player: the refresh returns within a bounded time, the request that
// timed out counts as unanswered, and no later request of the refresh is sent.
TEST_F(PlayersTest, HungWinampDoesNotHoldTheRefresh) {
    struct Case {
        int answered; // requests answered before the double hangs
        const char *duration, *position, *state, *title, *bitrate, *number, *bar;
    } cases[] = {
        // 105/1 unanswered is "no track": the duration empties, the rest keeps.
        {0, "", "1:03", "", kFirst, "192kbps", "1", "[--|-------]"},
        // 104 unanswered reads as stopped; title and later fields keep.
        {2, "1:00:00", "0:01", "silence", kFirst, "192kbps", "1", "[--|-------]"},
        // 212 unanswered: no address, the title keeps; bitrate onwards keep.
        {4, "1:00:00", "0:01", "", kFirst, "192kbps", "1", "[--|-------]"},
        // The last request (the bar's position): every field but the bar is new.
        {11, "1:00:00", "0:01", "", "Artist - Second Song", "128kbps", "2", "[--|-------]"},
    };
    for (const Case &c : cases) {
        Process winamp;
        ASSERT_TRUE(winamp.start());
        CWinampReader reader(host_);
        reader.refresh();
        ASSERT_TRUE(winamp.script("length 3600000; position 1000; index 1; bitrate 128; hang-ms 20000; hang-after " +
                                  std::to_string(c.answered)));
        winamp.clearLog();
        DWORD start = GetTickCount();
        reader.refresh();
        EXPECT_LT(GetTickCount() - start, 1500u) << c.answered;
        // The refresh stopped at the request that went unanswered.
        std::string requests = winamp.requests();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), '\n'), c.answered + 1) << requests;
        EXPECT_EQ(field(reader, FIELD_DURATION), c.duration) << c.answered;
        EXPECT_EQ(field(reader, FIELD_POSITION), c.position) << c.answered;
        EXPECT_EQ(field(reader, FIELD_STATE), c.state) << c.answered;
        EXPECT_EQ(field(reader, FIELD_TITLE), c.title) << c.answered;
        EXPECT_EQ(field(reader, FIELD_BITRATE), c.bitrate) << c.answered;
        EXPECT_EQ(field(reader, FIELD_TRACK_NUMBER), c.number) << c.answered;
        EXPECT_EQ(field(reader, FIELD_TRACK_BAR), c.bar) << c.answered;

        // Still hung: the next refresh is bounded as well, and the player is kept.
        start = GetTickCount();
        reader.refresh();
        EXPECT_LT(GetTickCount() - start, 1500u) << c.answered;
        EXPECT_TRUE(reader.hasPlayer());
        winamp.kill();
    }
}

TEST_F(PlayersTest, HungWinampIsStillDetectedWithinABoundedTime) {
    Process winamp;
    ASSERT_TRUE(winamp.start("hang-after 0"));
    DWORD start = GetTickCount();
    CWinampReader reader(host_);
    EXPECT_LT(GetTickCount() - start, 1500u);
    EXPECT_TRUE(reader.hasPlayer());
    EXPECT_EQ(field(reader, FIELD_VERSION), "Winamp 0.00"); // the version request went unanswered
    winamp.kill();
}

// ---- QCD -------------------------------------------------------------------

TEST_F(PlayersTest, QcdSendsItsOwnMessagesAndTheProtocolsInOrder) {
    Process qcd("qcd.exe");
    ASSERT_TRUE(qcd.start());
    CQcdReader reader(host_);
    EXPECT_EQ(qcd.requests(), "");
    EXPECT_EQ(texts(reader)[FIELD_VERSION], ""); // filled by refresh
    reader.refresh();
    EXPECT_EQ(qcd.requests(), "2088 0 -1\n2089 0 -1\n1024 0 104\n1024 0 125\n1024 0 212\n1024 2 126\n"
                              "1024 0 126\n1024 0 124\n2024 0 0\n1024 0 125\n1024 1 105\n1024 0 105\n");
}

TEST_F(PlayersTest, QcdTimesTitlesAndVersion) {
    Process qcd("qcd.exe");
    ASSERT_TRUE(qcd.start());
    CQcdReader reader(host_);
    const std::string longTitle(300, 'Q');
    struct Case {
        std::string script;
        const char *duration, *position;
        std::string title;
        const char *version;
    } cases[] = {
        {"length 3600000; position 3599999", "1:00:00", "59:59", kFirst, "QCD 4.51"},
        {"position 3600000; rate 48000; version 0x5FFFF", "1:00:00", "1:00:00", kFirst, "QCD 5.-1"},
        // -1: the time fields keep their texts.
        {"length -1; position -1", "1:00:00", "1:00:00", kFirst, "QCD 5.-1"},
        {"title 0 Prebuffering : 3%", "1:00:00", "1:00:00", "[Buffering...]", "QCD 5.-1"},
        // 260 bytes read, cut to the field's 249 characters.
        {"title 0 " + longTitle, "1:00:00", "1:00:00", longTitle.substr(0, 249), "QCD 5.-1"},
        // No entry at that index: QCD's title empties.
        {"index 9", "1:00:00", "1:00:00", "", "QCD 5.-1"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(qcd.script(c.script));
        reader.refresh();
        EXPECT_EQ(field(reader, FIELD_DURATION), c.duration) << c.script;
        EXPECT_EQ(field(reader, FIELD_POSITION), c.position) << c.script;
        EXPECT_EQ(field(reader, FIELD_TITLE), c.title) << c.script;
        EXPECT_EQ(field(reader, FIELD_VERSION), c.version) << c.script;
    }
    EXPECT_EQ(field(reader, FIELD_FREQUENCY), "48kHz");
}

TEST_F(PlayersTest, QcdTrackBar) {
    Process qcd("qcd.exe");
    ASSERT_TRUE(qcd.start());
    CQcdReader reader(host_);
    struct Case {
        const char *script;
        const char *bar;
    } cases[] = {
        {"length 100000; position 100000", "[----------|"},
        {"length 100000; position 99999", "[---------|]"},
        {"length 0; position 5000", "[---------|]"}, // length 0: the bar keeps
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(qcd.script(c.script));
        reader.refresh();
        EXPECT_EQ(field(reader, FIELD_TRACK_BAR), c.bar) << c.script;
    }
}

TEST_F(PlayersTest, QcdClosingEndsTheWinampSession) {
    Process qcd("qcd.exe");
    ASSERT_TRUE(qcd.start());
    CQcdReader reader(host_);
    reader.refresh();
    qcd.stop();
    reader.refresh();
    EXPECT_FALSE(reader.hasPlayer());
    reader.refresh();
    EXPECT_EQ(logLines(), "QCD session started\nWinamp session ended\n");
}

TEST_F(PlayersTest, HungQcdDoesNotHoldTheRefresh) {
    Process qcd("qcd.exe");
    ASSERT_TRUE(qcd.start());
    CQcdReader reader(host_);
    reader.refresh();
    ASSERT_TRUE(qcd.script("length 3600000; state 3; hang-after 0"));
    DWORD start = GetTickCount();
    reader.refresh();
    EXPECT_LT(GetTickCount() - start, 1500u);
    // 2088 unanswered is -1: every field keeps its text.
    EXPECT_EQ(field(reader, FIELD_DURATION), "4:12");
    EXPECT_EQ(field(reader, FIELD_STATE), "");
    EXPECT_EQ(field(reader, FIELD_VERSION), "QCD 4.51");
    qcd.kill();
}

// ---- Base, adapter, factory ------------------------------------------------

// A pull reader: keeps nothing, makes each field on request.
class CPullStub : public CPlayerReader {
public:
    CPullStub() { detect(); }
    bool detect() override {
        playerWindow = GetDesktopWindow();
        return true;
    }
    char *getField(size_t index, std::unique_ptr<char[]> &out) override {
        if (index == FIELD_VOLUME)
            return nullptr; // nothing to say
        std::string text = "f" + std::to_string(index);
        out = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(out.get(), text.c_str(), text.size() + 1);
        return out.get();
    }
};

TEST_F(PlayersTest, BaseBuffersAndPullReaderRecognition) {
    CPullStub reader;
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
        const size_t want = k == FIELD_DURATION ? 9 : k == FIELD_VERSION ? 0 : 250;
        EXPECT_EQ(reader.fieldSize(k), want) << k;
        if (want) {
            EXPECT_EQ(field(reader, k), "") << k;
        }
    }
    EXPECT_EQ(reader.field(PLAYER_FIELD_COUNT), nullptr);
    reader.refresh();
    EXPECT_EQ(reader.field(FIELD_TRACK_BAR), nullptr);

    CReaderFieldSource source(reader);
    CMacroValues values;
    values.setPlayer(&source);
    EXPECT_EQ(expandMacros("%mD%|%mV%|%mT%|%mTB%", values), "f0||f4|f11");
    EXPECT_FALSE(values.isPresent(MACRO_PLAYER_FIRST + FIELD_VOLUME));
}

TEST_F(PlayersTest, BufferReaderIsReadInPlaceThroughTheAdapter) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CWinampReader reader(host_);
    CReaderFieldSource source(reader);
    CMacroValues values;
    values.setPlayer(&source);
    EXPECT_EQ(expandMacros("%mT% [%mD%] %mTB% - %mVer%", values), "Artist - First Song [4:12] [--|-------] - Winamp 5.66");
    EXPECT_EQ(values.value(MACRO_PLAYER_FIRST + FIELD_TITLE).data(), reader.field(FIELD_TITLE));

    winamp.stop();
    values.setPlayer(&source); // notices the player is gone
    values.setPlayer(&source);
    EXPECT_EQ(expandMacros("<%mT%>", values), "<>");
}

TEST_F(PlayersTest, FactoryCreatesOnlyBuiltReaders) {
    for (int id : {-1, 0, 1, kHighestPlayerId + 1})
        EXPECT_EQ(makePlayerReader(id, host_), nullptr) << id; // 1: no Winamp window
    // The others are made whether their player runs or not.
    for (int id : {2, 4, 5, 6, 7, 9, 10, 11, 13, 15, 16, 17, kMediaSessionPlayerId}) {
        auto reader = makePlayerReader(id, host_);
        ASSERT_NE(reader, nullptr) << id;
        EXPECT_FALSE(reader->hasPlayer()) << id;
    }
    // The push readers too; none finds a player here, and auto-detection
    // does not even try.
    for (int id : {3, 8, 12, 14}) {
        auto push = makePlayerReader(id, host_);
        ASSERT_NE(push, nullptr) << id;
        EXPECT_FALSE(push->hasPlayer()) << id;
        EXPECT_FALSE(playerMayBeRunning(id, host_)) << id;
    }

    Process winamp;
    ASSERT_TRUE(winamp.start());
    auto reader = makePlayerReader(1, host_);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->hasPlayer());
    EXPECT_NE(dynamic_cast<CWinampReader *>(reader.get()), nullptr);
}

// Auto-detection asks each player's probe, never a reader made for the
// question, and the probes see what runs. The media session shows no window
// to probe: its reader asks the system.
TEST_F(PlayersTest, EveryPlayerIsProbedWithoutMakingItsReader) {
    for (int id = 1; id <= kHighestPlayerId; ++id) {
        EXPECT_EQ(playerHasProbe(id), id != kMediaSessionPlayerId) << id;
        if (id != kMediaSessionPlayerId) {
            EXPECT_FALSE(playerMayBeRunning(id, host_)) << id;
        }
    }
    Process winamp;
    ASSERT_TRUE(winamp.start());
    for (int id = 1; id <= kHighestPlayerId; ++id) {
        if (id != kMediaSessionPlayerId) {
            EXPECT_EQ(playerMayBeRunning(id, host_), id == 1) << id;
        }
    }
}

} // namespace
