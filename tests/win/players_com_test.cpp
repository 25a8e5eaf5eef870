// The COM players' readers against their doubles: what they ask of the
// servers, in which order, and what they do when a server is absent or hangs.
#include "players/com_readers.h"
#include "players/player_factory.h"
#include "ui/pages.h"

#include "doubles/complayers/com_player_double_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using com_player_double::Process;

void testStateTexts(StateTexts &texts) {
    std::strcpy(texts.paused, "on hold");
    std::strcpy(texts.stopped, "silence");
}

class ComPlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(com_player_double::registerProxies());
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
            lines = text.substr(11, end - 11) + "\n" + lines;
        return lines;
    }
    void clearLog() { SetWindowTextA(log_, ""); }

    static std::string field(const CPlayerReader &reader, size_t k) {
        const char *text = reader.field(k);
        return text ? text : "<null>";
    }
    // The first refresh of a busy machine may run late and be given up: this
    // refreshes until field k shows text.
    static std::string refreshed(CPlayerReader &reader, size_t k, const std::string &text) {
        for (int i = 0; i < 50 && field(reader, k) != text; ++i) {
            reader.refresh();
            if (field(reader, k) != text)
                Sleep(100);
        }
        return field(reader, k);
    }

    HWND log_ = nullptr;
    PlayerHost host_;
};

// Detection is a window lookup: with the class registered to start its server
// but no window, no server is started.
TEST_F(ComPlayersTest, NoServerIsStartedWhileThePlayersWindowIsAbsent) {
    const struct {
        int id;
        com_player_double::Player player;
        const char *exe;
        const char *clsid;
    } cases[] = {
        {4, com_player_double::kITunes, "itunes.exe", "CLSID\\{DC0C2640-1415-4644-875C-6F4D769839BA}"},
        {9, com_player_double::kJuke, "juke.exe", "CLSID\\{D243ACB6-518A-11D2-9A46-92D21A014768}"},
        {13, com_player_double::kYme, "yme.exe", "CLSID\\{38539595-3E29-410D-ABBD-3D6A75BC9A73}"},
    };
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (const auto &c : cases) {
        const std::string log = std::string(temp) + "quorvel_started_" + c.exe + ".log";
        DeleteFileA(log.c_str());
        const std::string key = std::string(c.clsid) + "\\LocalServer32";
        const std::string command = "\"" QUORVEL_DOUBLES_DIR "\\" + std::string(c.exe) + "\" --log \"" + log + "\"";
        ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, command.c_str(),
                               static_cast<DWORD>(command.size())),
                  ERROR_SUCCESS);
        auto reader = makePlayerReader(c.id, host_);
        ASSERT_NE(reader, nullptr) << c.exe;
        EXPECT_FALSE(reader->hasPlayer()) << c.exe;
        reader->refresh();
        EXPECT_EQ(GetFileAttributesA(log.c_str()), INVALID_FILE_ATTRIBUTES) << c.exe;

        // Whereas asking COM for the object does start it.
        wchar_t wide[40];
        MultiByteToWideChar(CP_ACP, 0, c.clsid + 6, -1, wide, 40);
        CLSID clsid;
        ASSERT_EQ(CLSIDFromString(wide, &clsid), S_OK);
        IUnknown *object = nullptr;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void **>(&object)),
                  S_OK)
            << c.exe;
        object->Release();
        EXPECT_EQ(double_log::readShared(log), "launched by COM\n") << c.exe;
        HWND started = FindWindowA(c.player.windowClass, nullptr);
        ASSERT_NE(started, nullptr) << c.exe;
        PostMessageA(started, WM_CLOSE, 0, 0);
        for (int i = 0; i < 100 && IsWindow(started); ++i)
            Sleep(50);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, c.clsid);
        DeleteFileA(log.c_str());
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    EXPECT_EQ(logLines(), "");
}

TEST_F(ComPlayersTest, ITunesWithoutATrackKeepsItsFieldsAndShowsNoBar) {
    Process itunes(com_player_double::kITunes);
    ASSERT_TRUE(itunes.start("artist Band;title Song;length 200000;position 100000;volume 40;version 8"));
    CITunesReader reader(host_);
    ASSERT_TRUE(reader.hasPlayer());
    EXPECT_EQ(logLines(), "iTunes session started\n");
    EXPECT_EQ(refreshed(reader, FIELD_TITLE, "Band - Song"), "Band - Song");
    EXPECT_EQ(field(reader, FIELD_TRACK_BAR), "[-----|----]");
    ASSERT_TRUE(itunes.script("notrack 1;volume 90;title Other"));
    itunes.clearLog();
    reader.refresh();
    EXPECT_EQ(itunes.calls(), "app 62\n"); // nothing more is asked without a track
    EXPECT_EQ(field(reader, FIELD_TITLE), "Band - Song");
    EXPECT_EQ(field(reader, FIELD_VOLUME), "40%");
    EXPECT_EQ(field(reader, FIELD_VERSION), "iTunes 8");
    EXPECT_EQ(field(reader, FIELD_TRACK_BAR), "-");

    // The window gone: detection runs again and the bar shows "-".
    ASSERT_TRUE(itunes.script("notrack 0"));
    reader.refresh();
    EXPECT_EQ(field(reader, FIELD_TRACK_BAR), "[-----|----]");
    itunes.stop();
    reader.refresh();
    EXPECT_FALSE(reader.hasPlayer());
    EXPECT_EQ(field(reader, FIELD_TRACK_BAR), "-");
}

// One refresh of a playing iTunes: the application's and the track's slots,
// the playlist's tracks, then the bar's duration and position, in that order.
TEST_F(ComPlayersTest, ITunesRefreshAsksItsSlotsInOrder) {
    Process itunes(com_player_double::kITunes);
    ASSERT_TRUE(itunes.start("artist Band;title Song;length 245000;position 75000;volume 40;bitrate 192;"
                             "rate 44100;count 12;number 3;version 8.1"));
    CITunesReader reader(host_);
    ASSERT_TRUE(reader.hasPlayer());
    EXPECT_EQ(refreshed(reader, FIELD_TITLE, "Band - Song"), "Band - Song");
    itunes.clearLog();
    reader.refresh();
    EXPECT_EQ(itunes.calls(), "app 62\ntrack 62\napp 40\napp 39\napp 35\ntrack 22\ntrack 8\napp 57\ntrack 24\n"
                              "track 58\napp 63\nplaylist 29\ntracks 7\napp 65\ntrack 55\ntrack 38\napp 40\n");
    const char *want[PLAYER_FIELD_COUNT] = {"4:05", "1:15", "", "40%", "Band - Song", "192kbps", "",
                                            "44kHz", "12", "iTunes 8.1", "3", "[---|------]"};
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        EXPECT_EQ(field(reader, k), want[k]) << k;
}

TEST_F(ComPlayersTest, JukeLooksNamesUpOnceAndAsksItsPropertiesInOrder) {
    Process juke(com_player_double::kJuke);
    ASSERT_TRUE(juke.start("version 1.23456789012;file C:\\a\\b.c\\song.name.mp3;count 3"));
    CJukeReader reader(host_);
    ASSERT_TRUE(reader.hasPlayer());
    EXPECT_EQ(field(reader, FIELD_VERSION), "Juke 1.2345678"); // 9 characters of the version
    EXPECT_EQ(juke.calls(), "names app Version 400\nnames app Player 400\nnames app Playlist 400\n"
                            "get app Version 800\nget app Player 800\nget app Playlist 800\n"
                            "names player Status 400\nnames player Position 400\nnames player Duration 400\n"
                            "names player FileName 400\nnames playlist Count 400\n");
    juke.clearLog();
    reader.refresh();
    EXPECT_EQ(juke.calls(), "get player FileName 800\nget player Status 800\nget player Position 800\n"
                            "get player Duration 800\nget playlist Count 800\n");
    EXPECT_EQ(field(reader, FIELD_TITLE), "song.name");
    EXPECT_EQ(field(reader, FIELD_PLAYLIST_LENGTH), "3");
    // A zero duration draws no bar.
    EXPECT_EQ(field(reader, FIELD_DURATION), "0:00");
    EXPECT_EQ(field(reader, FIELD_TRACK_BAR), "");
}

TEST_F(ComPlayersTest, YmeRefreshOpensAsksEveryItemAndCloses) {
    Process yme(com_player_double::kYme);
    ASSERT_TRUE(yme.start("state playing;artist A;title T;length 60000;position 30000;volume 32767"));
    CYmeReader reader(host_);
    ASSERT_TRUE(reader.hasPlayer());
    EXPECT_EQ(field(reader, FIELD_VERSION), "Yahoo! Music Engine");
    EXPECT_EQ(yme.calls(), ""); // detection makes the object and asks nothing
    reader.refresh();
    EXPECT_EQ(yme.calls(), "open\nget 8 7\nget 5 -\nget 7 -\nget 6 -\nget 1 -\nget 8 0\nget 8 2\nget 8 18\n"
                           "get 8 22\nclose 1234\n");
    EXPECT_EQ(field(reader, FIELD_VOLUME), "100%");
    EXPECT_EQ(field(reader, FIELD_TRACK_BAR), "[-----|----]");

    // Paused: the playing flag is not asked.
    ASSERT_TRUE(yme.script("state paused"));
    yme.clearLog();
    reader.refresh();
    EXPECT_EQ(yme.calls(), "open\nget 8 7\nget 5 -\nget 7 -\nget 1 -\nget 8 0\nget 8 2\nget 8 18\nget 8 22\n"
                           "close 1234\n");
    EXPECT_EQ(field(reader, FIELD_STATE), "on hold");

    // A failing call ends the steps and is logged; what came before is stored,
    // and the handle the open gave is closed all the same.
    ASSERT_TRUE(yme.script("state stopped;position 45000;title New;volume 0;fail 1"));
    clearLog();
    yme.clearLog();
    reader.refresh();
    EXPECT_EQ(yme.calls(), "open\nget 8 7\nget 5 -\nget 7 -\nget 6 -\nget 1 -\nclose 1234\n");
    EXPECT_EQ(logLines(), "exceptie prinsa\n");
    EXPECT_EQ(field(reader, FIELD_STATE), "silence");
    EXPECT_EQ(field(reader, FIELD_POSITION), "00:45");
    EXPECT_EQ(field(reader, FIELD_VOLUME), "100%");
    EXPECT_EQ(field(reader, FIELD_TITLE), "A - T");
}

// A server that hangs while the object is made: detection gives up after its
// bound, and while the late call is out the player counts as absent at once.
TEST_F(ComPlayersTest, JukeHungAtConnectionIsAbsentUntilItAnswers) {
    Process juke(com_player_double::kJuke);
    ASSERT_TRUE(juke.start("hang 8000"));
    CJukeReader hung(host_);
    EXPECT_FALSE(hung.hasPlayer());
    CJukeReader again(host_);
    EXPECT_FALSE(again.hasPlayer());
    EXPECT_EQ(logLines(), "");
    // Once the late call is back, the player is found again.
    ASSERT_TRUE(juke.script("count 1"));
    for (int i = 0; i < 100; ++i) {
        CJukeReader later(host_);
        if (later.hasPlayer())
            return;
        Sleep(100);
    }
    ADD_FAILURE() << "Juke was not found after its hang";
}

} // namespace
