// BSPlayer, jetAudio and Windows Media Player (through the bridge library's
// stand-in) beside Quorvel, with the Yahoo! Messenger double publishing what
// they give.
#include "e2e/player_publishing.h"

#include "doubles/msgplayer/msgplayer_control.h"
#include "doubles/tarnwick/tarnwick_double.h"
#include "doubles/titleplayer/titleplayer_control.h"
#include "test_paths.h"

#include <fstream>
#include <iterator>
#include <string>

using namespace e2e;

namespace {

constexpr char kBuiltBridge[] = QUORVEL_DOUBLES_DIR "\\Tarnwick.dll";
constexpr char kBridgeBesideProgram[] = QUORVEL_DIST_DIR "\\Tarnwick.dll";

std::string tempFile(const char *name) {
    char dir[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, dir);
    return std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_" + name + "_" + std::to_string(GetCurrentProcessId());
}

// One jetAudio refresh: every command in the order the twelve fields ask them.
constexpr char kJetAudioRound[] = "33508 0 10\n33508 0 9\n33508 0 1\n33508 0 127\n33508 1 12\n33508 1 13\n"
                                  "33508 0 7\n33508 0 995\n33508 0 996\n33508 0 997\n33508 0 8\n"
                                  "33508 0 10\n33508 0 9\n";

// Another program that speaks in jetAudio's place while our title request is
// out (the double's bystander tells it when): it sends its own title and
// artist as jetAudio's replies, from the sender window it is told to claim.
class ForgedReplies {
public:
    ForgedReplies() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = windowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc); // fails harmlessly when an earlier test registered it
        window_ = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ForgedReplies(const ForgedReplies &) = delete;
    ForgedReplies &operator=(const ForgedReplies &) = delete;
    ~ForgedReplies() { DestroyWindow(window_); }

    HWND window() const { return window_; }
    void claim(HWND sender) { claimed_ = sender; }
    int sent() const { return sent_; }

private:
    static constexpr char kClass[] = "QuorvelTestForgedReplies";
    static constexpr ULONG_PTR kTitleReply = 0x3001;

    static LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto *self = reinterpret_cast<ForgedReplies *>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (msg != msgplayer::kBystanderMessage || !self)
            return DefWindowProcA(window, msg, wParam, lParam);
        const std::string text = static_cast<ULONG_PTR>(lParam) == kTitleReply ? "Forged title" : "Forged artist";
        COPYDATASTRUCT data = {static_cast<ULONG_PTR>(lParam), static_cast<DWORD>(text.size() + 1),
                               const_cast<char *>(text.c_str())};
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutA(reinterpret_cast<HWND>(wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(self->claimed_),
                                reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 5000, &ignored))
            ++self->sent_;
        return 0;
    }

    HWND window_ = nullptr;
    HWND claimed_ = nullptr;
    int sent_ = 0;
};

constexpr int kLogTab = 3;

} // namespace

class MessagePlayers : public PlayerPublishing {
protected:
    void SetUp() override {
        PlayerPublishing::SetUp();
        DeleteFileA(kBridgeBesideProgram); // installed only by the tests that say so
        bridgeData_ = tempFile("tarnwick.txt");
        DeleteFileA(bridgeData_.c_str());
        SetEnvironmentVariableA(tarnwick_double::kDataVariable, bridgeData_.c_str());
    }
    void TearDown() override {
        PlayerPublishing::TearDown();
        DeleteFileA(kBridgeBesideProgram);
        DeleteFileA(bridgeData_.c_str());
    }
    // The bridge as installed beside the program: Quorvel loads it at start.
    static void installBridge() { ASSERT_TRUE(CopyFileA(kBuiltBridge, kBridgeBesideProgram, FALSE)); }
    // What the bridge answers for fields 0 to 11, one line each.
    void bridgeAnswers(const std::string (&f)[12]) {
        std::ofstream out(bridgeData_, std::ios::binary | std::ios::trunc);
        for (const std::string &line : f)
            out << line << "\r\n";
    }

    std::string bridgeData_;
};

TEST_F(MessagePlayers, BsPlayerWritesItsFileNameIntoOurBufferAndIsReadWhilePlayingAndPaused) {
    startBoth(true);
    ASSERT_TRUE(app.showTab(kLogTab)); // the preview reads the player too: out of view, only each publish does
    msgplayer::Process player("bsplayer.exe");
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(detected(2, "BSplayer session started")) << app.logText();
    player.clearLog();
    EXPECT_EQ(publish(), everyMacroText({"0:03:45", "0:01:01", "", "80%", "Song", "", "", "", "", "BSplayer 2.1.38a",
                                         "", "[--|-------]"}));
    // The file name request: a 4-byte payload, the buffer's 32-bit address.
    const std::string requests = player.requests();
    const size_t copy = requests.find("copydata 1010b 4 ");
    ASSERT_NE(copy, std::string::npos) << requests;
    EXPECT_EQ(requests.substr(0, copy), "1026 65792 0\n1026 65793 0\n1026 65794 0\n1026 65797 0\n") << requests;
    EXPECT_EQ(requests.find('\n', copy) - copy, std::string("copydata 1010b 4 ").size() + 8) << requests;
    EXPECT_EQ(requests.substr(requests.find('\n', copy) + 1), "1026 65536 0\n1026 65792 0\n1026 65793 0\n");

    ASSERT_TRUE(player.script("state 1;position 120000;path D:\\Other Song.flac"));
    EXPECT_EQ(publish(), everyMacroText({"0:03:45", "0:02:00", "[paused]", "80%", "Other Song", "", "", "", "",
                                         "BSplayer 2.1.38a", "", "[-----|----]"}));
    ASSERT_TRUE(player.script("state 0;path no-extension"));
    EXPECT_EQ(publish(), everyMacroText({"0:03:45", "0:02:00", "[stopped]", "80%", "no-extension", "", "", "", "",
                                         "BSplayer 2.1.38a", "", "[-----|----]"}));
    player.stop();
    EXPECT_TRUE(noPlayerPublished()) << app.logText();
}

TEST_F(MessagePlayers, JetAudioRepliesArriveWhileWeAskAndAreReadWithinTheirBytes) {
    startBoth(true);
    ASSERT_TRUE(app.showTab(kLogTab)); // the preview reads the player too: out of view, only each publish does
    msgplayer::Process player("jetaudio.exe");
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(detected(6, "jetAudio session started")) << app.logText();
    player.clearLog();
    EXPECT_EQ(publish(), everyMacroText({"0:03:45", "0:01:01", "", "20%", "Artist - Title", "", "", "", "12",
                                         "jetAudio 8.1.3", "4", "[--|-------]"}));
    EXPECT_EQ(player.requests(), kJetAudioRound);
    // Replies without a terminating zero are taken as their bytes, no more.
    ASSERT_TRUE(player.script("state 529;position 120000;title Song Two;artist Band;reply-nul 0"));
    EXPECT_EQ(publish(), everyMacroText({"0:03:45", "0:02:00", "[paused]", "20%", "Band - Song Two", "", "", "", "12",
                                         "jetAudio 8.1.3", "4", "[-----|----]"}));
    ASSERT_TRUE(player.script("state 525"));
    const std::string stopped = everyMacroText({"0:03:45", "0:02:00", "[stopped]", "20%", "Band - Song Two", "", "",
                                                "", "12", "jetAudio 8.1.3", "4", "[-----|----]"});
    EXPECT_EQ(publish(), stopped);
    // Replies from another program, whatever sender they claim, are not jetAudio's.
    ForgedReplies forger;
    ASSERT_TRUE(player.script("bystander " + std::to_string(reinterpret_cast<INT_PTR>(forger.window()))));
    const HWND claims[] = {forger.window(), nullptr, app.mainWindow()};
    for (HWND claimed : claims) {
        forger.claim(claimed);
        EXPECT_EQ(publish(), stopped) << "claiming " << claimed;
    }
    EXPECT_EQ(forger.sent(), 2 * static_cast<int>(std::size(claims))); // a title and an artist each time
    player.stop();
    EXPECT_TRUE(noPlayerPublished()) << app.logText();
}

TEST_F(MessagePlayers, WindowsMediaPlayerIsReadThroughTheBridge) {
    installBridge();
    bridgeAnswers({"3:45", "1:01", "", "80%", "Artist - Song", "192kbps", tarnwick_double::kNoAnswer, "44kHz", "10",
                   "Windows Media Player 9", "3", "[--|-------]"});
    startBoth(true);
    titleplayer::Process player;
    ASSERT_TRUE(player.start("WMPlayerApp", "Windows Media Player"));
    ASSERT_TRUE(detected(5, "")) << app.logText();
    EXPECT_EQ(publish(), everyMacroText({"3:45", "1:01", "", "80%", "Artist - Song", "192kbps", "", "44kHz", "10",
                                         "Windows Media Player 9", "3", "[--|-------]"}));
    bridgeAnswers({"3:45", "2:00", "[paused]", "80%", "Artist - Song", "192kbps", "stereo", "44kHz", "10",
                   "Windows Media Player 9", "3", "[-----|----]"});
    EXPECT_EQ(publish(), everyMacroText({"3:45", "2:00", "[paused]", "80%", "Artist - Song", "192kbps", "stereo",
                                         "44kHz", "10", "Windows Media Player 9", "3", "[-----|----]"}));
    player.stop();
    EXPECT_TRUE(noPlayerPublished()) << app.logText();
}

TEST_F(MessagePlayers, WindowsMediaPlayerWithoutTheBridgeIsNeverFound) {
    startBoth(true);
    titleplayer::Process player;
    ASSERT_TRUE(player.start("WMPlayerApp", "Windows Media Player"));
    Sleep(2500); // two detection ticks
    EXPECT_EQ(comboSelection(status(ID_CMB_PLAYER)), 0);
    EXPECT_EQ(publish(), kNoPlayer);
}

TEST_F(MessagePlayers, EachChosenByHandIsRead) {
    installBridge();
    bridgeAnswers({"3:45", "1:01", "", "80%", "Artist - Song", "", "", "", "", "WMP", "", ""});
    startBoth(false);
    struct Case {
        int id;
        const char *exe; // null: the bridge's player window
        const char *startLine;
        std::string text;
    } const cases[] = {
        {2, "bsplayer.exe", "BSplayer session started",
         everyMacroText({"0:03:45", "0:01:01", "", "80%", "Song", "", "", "", "", "BSplayer 2.1.38a", "",
                         "[--|-------]"})},
        {6, "jetaudio.exe", "jetAudio session started",
         everyMacroText({"0:03:45", "0:01:01", "", "20%", "Artist - Title", "", "", "", "12", "jetAudio 8.1.3", "4",
                         "[--|-------]"})},
        {5, nullptr, "", everyMacroText({"3:45", "1:01", "", "80%", "Artist - Song", "", "", "", "", "WMP", "", ""})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        msgplayer::Process messagePlayer(c.exe ? c.exe : "bsplayer.exe");
        titleplayer::Process windowOnly;
        ASSERT_TRUE(c.exe ? messagePlayer.start() : windowOnly.start("WMPlayerApp", "Windows Media Player"));
        pickComboItem(status(ID_CMB_PLAYER), c.id);
        if (*c.startLine) {
            EXPECT_TRUE(waitFor([&] { return logHas(c.startLine); }, 5000)) << app.logText();
        }
        EXPECT_EQ(publish(), c.text);
    }
}

// A player that stops answering costs one bounded wait per refresh; the rest
// of that refresh is not asked and reads as unanswered.
TEST_F(MessagePlayers, HungPlayersAreGivenUpWithinTheirBound) {
    startBoth(true);
    ASSERT_TRUE(app.showTab(kLogTab)); // the preview reads the player too: out of view, only each publish does
    {
        msgplayer::Process player("bsplayer.exe");
        ASSERT_TRUE(player.start("hang-after 0;hang-ms 60000"));
        ASSERT_TRUE(detected(2, "BSplayer session started")) << app.logText();
        const std::string hung = everyMacroText(
            {"0:00:00", "0:00:00", "", "0%", "", "", "", "", "", "BSplayer 0.0.0", "", "[|---------]"});
        EXPECT_EQ(publish(), hung);
        EXPECT_EQ(publish(), hung);
        EXPECT_EQ(player.requests(), "1026 65792 0\n"); // only the request it hangs in
        player.kill();
        EXPECT_TRUE(noPlayerPublished()) << app.logText();
    }
    {
        // It hangs in the title request, before sending its replies.
        msgplayer::Process player("jetaudio.exe");
        ASSERT_TRUE(player.start("hang-after 4;hang-ms 60000"));
        ASSERT_TRUE(detected(6, "jetAudio session started")) << app.logText();
        EXPECT_EQ(publish(), everyMacroText({"0:03:45", "0:01:01", "", "20%", " - ", "", "", "", "0", "jetAudio 0.0.0",
                                             "0", "[|---------]"}));
        EXPECT_EQ(player.requests(), "33508 0 10\n33508 0 9\n33508 0 1\n33508 0 127\n33508 1 12\n");
        player.kill();
        EXPECT_TRUE(noPlayerPublished()) << app.logText();
    }
    EXPECT_EQ(app.exitProgram(), 0);
}
