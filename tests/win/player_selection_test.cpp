// The players' owner without the interface: what it tells the player combo,
// which reader it keeps, and when a replaced reader goes.
#include "players/player_names.h"
#include "players/player_selection.h"
#include "players/push_protocol.h"
#include "ui/pages.h"

#include "doubles/winamp/player_double_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using player_double::Process;

// These ids also index kPlayerNames in the playerItem hook.
constexpr int kQcdId = 7, kFoobarId = 3, kRadLightId = 14;

// The log edit and the recorded hook calls are shared by the helpers and tests. A selection's
// hooks point back into the fixture, so it must not outlive it.
class PlayerSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never made visible, and used only as a store for the log text. ES_MULTILINE lets it hold
        // several lines, which logLines() splits again.
        log_ = CreateWindowExA(0, "EDIT", "", ES_MULTILINE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(log_, nullptr);
        attachLogEdit(log_);
    }
    void TearDown() override {
        // The selection goes first, while the log is still attached and its window exists, so
        // anything written as a reader ends has somewhere to go.
        players_.reset();
        attachLogEdit(nullptr);
        DestroyWindow(log_);
    }

    // A selection over a combo that is only a number: what it was told to show is recorded.
    CPlayerSelection &players() {
        // The reference returned is valid until players_ is reset or this is called again.
        // chosen_, shown_ and notFound_ carry over from earlier calls, so tests that loop set up
        // what they need themselves.
        CPlayerSelection::Hooks hooks;
        hooks.chosenPlayer = [this] { return chosen_; };
        hooks.showPlayer = [this](int id) {
            chosen_ = id;
            shown_.push_back(id);
        };
        hooks.playerItem = [](int id) { return std::string(kPlayerNames[id]); };
        hooks.playerNotFound = [this] { ++notFound_; };
        // The players read directly; the media session is the end-to-end tests'.
        hooks.includeMediaSession = [] { return false; };
        // The new selection is built before the assignment destroys an old one. Loops therefore
        // reset players_ at the end of each round, so that two never exist together.
        players_ = std::make_unique<CPlayerSelection>(PlayerHost(), std::move(hooks));
        return *players_;
    }

    // Log lines without their time stamps, oldest first.
    std::string logLines() const {
        // Text beyond 4095 characters is cut off, so tests clear the log before the step they
        // check.
        char buf[4096] = "";
        GetWindowTextA(log_, buf, sizeof buf);
        std::string text = buf, lines;
        // The edit holds the newest line first, and putting each line in front of the result turns
        // the order round. The first 11 characters of a line are its time stamp, so every line
        // must be at least that long; a last piece without a line break is ignored.
        for (size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
            lines = text.substr(11, end - 11) + "\n" + lines;
        return lines;
    }
    void clearLog() { SetWindowTextA(log_, ""); }

    HWND log_ = nullptr;
    std::unique_ptr<CPlayerSelection> players_;
    int chosen_ = 0;
    std::vector<int> shown_;
    int notFound_ = 0;
};

TEST_F(PlayerSelectionTest, AutoDetectionShowsNoneThenTheHighestPlayerFound) {
    const struct {
        std::vector<const char *> running;
        std::vector<int> shown;
        const char *log;
    } cases[] = {
        {{}, {0}, ""},
        {{"winamp.exe"}, {0, 1}, "Winamp session started\nPlayer found: Winamp (window)\n"},
        // QCD also has a "Winamp v1.x" window: the higher id wins.
        {{"qcd.exe"}, {0, kQcdId}, "QCD session started\nPlayer found: QCD (window)\n"},
    };
    for (const auto &c : cases) {
        // Declared inside the loop so that the doubles end with the round and the next case does
        // not find them. players_ is reset before that, while they still run.
        std::vector<std::unique_ptr<Process>> doubles;
        for (const char *exe : c.running) {
            doubles.push_back(std::make_unique<Process>(exe));
            ASSERT_TRUE(doubles.back()->start()) << exe;
        }
        shown_.clear();
        CPlayerSelection &selection = players();
        selection.setAutoDetect(true);
        // Cleared after the setup, so the log compared below holds only what selectPlayer() wrote.
        clearLog();
        // True even when no player is found. The combo is first set to 0 and then to the player
        // found, so shown_ is {0, 7} for QCD and just {0} when nothing runs.
        EXPECT_TRUE(selection.selectPlayer(0));
        EXPECT_EQ(shown_, c.shown) << c.shown.size();
        EXPECT_EQ(selection.hasPlayer(), !c.running.empty());
        EXPECT_EQ(logLines(), c.log);
        players_.reset();
    }
}

TEST_F(PlayerSelectionTest, APlayerChosenByHandThatIsNotRunningIsReportedAndNothingIsShown) {
    CPlayerSelection &selection = players();
    // Returns true although the player is missing: the failure is told through the playerNotFound
    // hook. The reader is kept, so hasPlayerReader() is true while hasPlayer() is false.
    EXPECT_TRUE(selection.selectPlayer(kQcdId));
    EXPECT_EQ(notFound_, 1);
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(selection.hasPlayer());
    // Without auto-detection, none is none: the reader goes.
    EXPECT_TRUE(selection.hasPlayerReader());
    EXPECT_TRUE(selection.selectPlayer(0));
    EXPECT_FALSE(selection.hasPlayerReader());
    EXPECT_EQ(notFound_, 1);
}

TEST_F(PlayerSelectionTest, APlugInsStatusTakesOverWhenAutoDetectingOrAlreadyChosen) {
    // With auto-detection and nothing chosen, a plug-in's message selects its player; without it,
    // only the player already chosen is accepted. A foobar2000 message is thus ignored while
    // RadLight is chosen. In the refused rows id is not used, as shown_ must stay empty.
    const struct {
        UINT message;
        bool autoDetect;
        int chosen;
        bool takesOver;
        int id;
        const char *found;
    } cases[] = {
        {FOOBAR_STATUS_MESSAGE, true, 0, true, kFoobarId, "Player found: foobar2000 (push)\n"},
        {FOOBAR_STATUS_MESSAGE, false, kFoobarId, true, kFoobarId, "Player found: foobar2000 (push)\n"},
        {FOOBAR_STATUS_MESSAGE, false, 0, false, 0, ""},
        {FOOBAR_STATUS_MESSAGE, false, kRadLightId, false, 0, ""},
        {RADLIGHT_STATUS_MESSAGE, true, 0, true, kRadLightId, "Player found: RadLight (push)\n"},
    };
    for (const auto &c : cases) {
        shown_.clear();
        // Set for every case, because a takeover in the case before changed it through the
        // showPlayer hook.
        chosen_ = c.chosen;
        CPlayerSelection &selection = players();
        selection.setAutoDetect(c.autoDetect);
        clearLog();
        selection.onPlayerMessage(c.message, 1, 1);
        EXPECT_EQ(selection.hasPlayer(), c.takesOver) << c.message << " " << c.chosen;
        EXPECT_EQ(shown_, c.takesOver ? std::vector<int>{c.id} : std::vector<int>{}) << c.message << " " << c.chosen;
        EXPECT_EQ(logLines(), c.found) << c.message << " " << c.chosen;
        players_.reset();
    }
}

// Readings nest. Releasing hides the reader from reader() at once, but the object lives until the
// outermost Reading is destroyed, so code in the middle of a read does not lose it.
TEST_F(PlayerSelectionTest, AReaderReplacedWhileItIsReadGoesWhenTheLastReadingEnds) {
    Process winamp;
    ASSERT_TRUE(winamp.start());
    CPlayerSelection &selection = players();
    ASSERT_TRUE(selection.createPlayerReader(1));
    // Drops the lines written while the reader was created, leaving the session's end as the only
    // line to expect.
    clearLog();
    {
        CPlayerSelection::Reading outer(selection);
        {
            CPlayerSelection::Reading inner(selection);
            // Released with two readings open: the end of the inner one must leave the log empty,
            // and the end of the outer one must write "Winamp session ended" exactly once.
            selection.releasePlayerReader();
            EXPECT_EQ(selection.reader(), nullptr);
        }
        EXPECT_EQ(logLines(), ""); // still read by the outer use
    }
    EXPECT_EQ(logLines(), "Winamp session ended\n");

    // Without a reading under way the reader goes at once.
    ASSERT_TRUE(selection.createPlayerReader(1));
    clearLog();
    selection.releasePlayerReader();
    EXPECT_EQ(logLines(), "Winamp session ended\n");
}

} // namespace
