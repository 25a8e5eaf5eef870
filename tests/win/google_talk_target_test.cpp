// CGoogleTalkTarget against the Google Talk double: the click, the editor's
// committed text, the stand-alone and docked window chains, and the hidden
// main window shown off screen and hidden back where it was.
#include "messengers/google_talk_target.h"

#include "doubles/googletalk/googletalk_double.h"
#include "doubles/messenger_common/double_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// What one publication of text does to the double, after any window moves.
std::string committed(const std::string &text, const std::string &moves = "") {
    std::string units;
    for (char c : text) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        units += hex;
    }
    return "click 1 21 26\n" + moves + "command 2000000 0\nstatus " + units + "\n";
}

const std::string kOffScreenAndBack = "windowpos 5000 5000 show\nwindowpos 600 40 hide\n";

class GoogleTalkTargetTest : public ::testing::Test {
protected:
    void TearDown() override {
        client.stop();
        docked.stop();
    }

    messenger_double::Process client{googletalk_double::kExe, googletalk_double::kMainClass};
    messenger_double::Process docked{googletalk_double::kExe, googletalk_double::kSidebarClass};
};

TEST_F(GoogleTalkTargetTest, PublishesThroughTheStatusEditor) {
    ASSERT_TRUE(client.start());
    {
        CGoogleTalkTarget target;
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kSent);
        EXPECT_EQ(client.received(), committed("hello"));
        client.clearLog();
    }
    // Switched off: the status goes back to Available.
    EXPECT_EQ(client.received(), committed("Available"));
}

TEST_F(GoogleTalkTargetTest, DockedInTheSidebar) {
    ASSERT_TRUE(docked.start("--docked"));
    CGoogleTalkTarget target;
    EXPECT_EQ(target.setStatus("docked", 2), target_result::kSent);
    EXPECT_EQ(docked.received(), committed("docked"));
}

TEST_F(GoogleTalkTargetTest, OnlyChangesAreSent) {
    ASSERT_TRUE(client.start());
    CGoogleTalkTarget target;
    EXPECT_EQ(target.setStatus("one", 0), target_result::kSent);
    EXPECT_EQ(target.setStatus("one", 0), target_result::kNothingSent);
    EXPECT_EQ(target.setStatus("one", 1), target_result::kSent);
    target.forgetLastText();
    EXPECT_EQ(target.setStatus("one", 1), target_result::kSent);
    for (const char *text : {"a", "b", "c", "d", "e"}) // no flood limit
        EXPECT_EQ(target.setStatus(text, 1), target_result::kSent) << text;
    EXPECT_EQ(client.received(), committed("one") + committed("one") + committed("one") + committed("a") +
                                     committed("b") + committed("c") + committed("d") + committed("e"));
}

TEST_F(GoogleTalkTargetTest, HiddenClientIsShownOffScreenAndHiddenBack) {
    ASSERT_TRUE(client.start("--hidden"));
    HWND main = client.window();
    CGoogleTalkTarget target;
    // Found for the first time: shown where it is.
    EXPECT_EQ(target.setStatus("first", 0), target_result::kSent);
    EXPECT_EQ(client.received(), committed("first", "windowpos same same show\n"));
    EXPECT_TRUE(IsWindowVisible(main));

    // Back in the tray: each publication shows it off screen and hides it back at once.
    DWORD_PTR ignored;
    SendMessageTimeoutA(main, googletalk_double::kMsgHideMain, 0, 0, SMTO_NORMAL, 5000, &ignored);
    client.clearLog();
    EXPECT_EQ(target.setStatus("second", 0), target_result::kSent);
    EXPECT_EQ(target.setStatus("third", 0), target_result::kSent);
    EXPECT_EQ(client.received(), committed("second", kOffScreenAndBack) + committed("third", kOffScreenAndBack));
    EXPECT_FALSE(IsWindowVisible(main));
    RECT rect;
    ASSERT_TRUE(GetWindowRect(main, &rect));
    EXPECT_EQ(rect.left, googletalk_double::kMainX);
    EXPECT_EQ(rect.top, googletalk_double::kMainY);
}

TEST_F(GoogleTalkTargetTest, OnlyTheVeryFirstFindShowsTheClient) {
    ASSERT_TRUE(client.start("--hidden"));
    CGoogleTalkTarget target;
    EXPECT_EQ(target.setStatus("first", 0), target_result::kSent);
    EXPECT_EQ(client.received(), committed("first", "windowpos same same show\n"));
    // Started again, in its tray: it gets the text unseen and stays there.
    ASSERT_TRUE(client.start("--hidden"));
    EXPECT_EQ(target.setStatus("first", 0), target_result::kSent);
    EXPECT_EQ(client.received(), committed("first", kOffScreenAndBack));
    EXPECT_FALSE(IsWindowVisible(client.window()));
}

TEST_F(GoogleTalkTargetTest, AbsentClientOrEditor) {
    {
        CGoogleTalkTarget target;
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kAbsent);
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kAbsent);
    }
    // Without the editor the text would go nowhere: nothing is sent, and the
    // same text is tried again.
    ASSERT_TRUE(client.start("--no-editor"));
    CGoogleTalkTarget target;
    EXPECT_EQ(target.setStatus("hello", 0), target_result::kAbsent);
    EXPECT_EQ(target.setStatus("hello", 0), target_result::kAbsent);
    EXPECT_EQ(client.received(), "");
}

TEST_F(GoogleTalkTargetTest, HungClientCostsABoundedWait) {
    ASSERT_TRUE(client.start("--hidden"));
    CGoogleTalkTarget target;
    EXPECT_EQ(target.setStatus("first", 0), target_result::kSent);
    DWORD_PTR ignored;
    SendMessageTimeoutA(client.window(), googletalk_double::kMsgHideMain, 0, 0, SMTO_NORMAL, 5000, &ignored);
    client.hang(6000);
    Sleep(100);
    const DWORD start = GetTickCount();
    // Not answering the click: its windows are left alone and nothing counts as sent.
    EXPECT_EQ(target.setStatus("during", 0), target_result::kAbsent);
    EXPECT_LT(GetTickCount() - start, 2500u);
    ASSERT_TRUE(client.ping());
    EXPECT_FALSE(IsWindowVisible(client.window()));
    client.clearLog();
    EXPECT_EQ(target.setStatus("during", 0), target_result::kSent);
    EXPECT_EQ(client.received(), committed("during", kOffScreenAndBack));
}

TEST_F(GoogleTalkTargetTest, AClientStartedAgainGetsTheCurrentText) {
    ASSERT_TRUE(client.start());
    CGoogleTalkTarget target;
    EXPECT_EQ(target.setStatus("kept", 0), target_result::kSent);
    ASSERT_TRUE(client.start()); // a new run, with a new log
    EXPECT_EQ(target.setStatus("kept", 0), target_result::kSent);
    EXPECT_EQ(target.setStatus("kept", 0), target_result::kNothingSent);
    EXPECT_EQ(client.received(), committed("kept"));
}

} // namespace
