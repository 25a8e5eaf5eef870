// CMsnTarget against the MSN Messenger double, checking byte for byte the
// now-playing messages and presence commands it received.
#include "messengers/msn_target.h"

#include "doubles/messenger_common/double_process.h"
#include "doubles/msn/msn_double.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The double's line for a now-playing payload: dwData 547, cbData and the
// UTF-16 bytes with their terminating zero.
std::string nowPlaying(const std::u16string &payload) {
    std::string bytes;
    for (char16_t u : payload + u'\0') {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return "copydata 0 547 " + std::to_string(bytes.size()) + " " + double_log::hex(bytes) + "\n";
}

std::string published(const std::u16string &category, const std::u16string &text) {
    return nowPlaying(u"\\0" + category + u"\\01\\0{1} - {0}\\0\\0" + text + u"\\0");
}

const std::string kCleared = nowPlaying(u"\\0Music\\00\\0{1} - {0}\\0\\0\\0");

class MsnTargetTest : public ::testing::Test {
protected:
    void TearDown() override { messenger.stop(); }
    // The icon chosen as the status page's icon list offers it, item 1 at first.
    void select(int i) {
        static const char16_t *const items[] = {u"- MSN Icon -", u"Music", u"Games", u"Office"};
        icon = {i, i > 0 ? items[i] : u""};
    }

    MsnIcon icon{1, u"Music"};
    // What the target asks at every setStatus.
    std::function<MsnIcon()> chosenIcon = [this] { return icon; };
    messenger_double::Process messenger{msn_double::kExe, msn_double::kUiManagerClass};
};

TEST_F(MsnTargetTest, PublishesTheTextUnderTheComboCategory) {
    ASSERT_TRUE(messenger.start());
    struct Case {
        int selection;
        const char *text;
        std::u16string category;
        std::u16string wide;
    } cases[] = {
        {1, "abc", u"Music", u"abc"},
        {2, "level 3", u"Games", u"level 3"},
        {3, "", u"Office", u""},
        {0, "plain", u"Empty", u"plain"},
        {-1, "none", u"Empty", u"none"},
    };
    for (const auto &c : cases) {
        messenger.clearLog();
        select(c.selection);
        {
            CMsnTarget target(chosenIcon);
            EXPECT_EQ(target.setStatus(c.text, 0), target_result::kSent) << c.text;
            EXPECT_EQ(messenger.received(), published(c.category, c.wide)) << c.text;
        }
        // Switched off: the now-playing text goes away.
        EXPECT_EQ(messenger.received(), published(c.category, c.wide) + kCleared) << c.text;
    }
}

TEST_F(MsnTargetTest, OnlyChangesAreSent) {
    ASSERT_TRUE(messenger.start());
    CMsnTarget target(chosenIcon);
    EXPECT_EQ(target.setStatus("one", 0), target_result::kSent);
    EXPECT_EQ(target.setStatus("one", 4), target_result::kNothingSent); // the type plays no part
    select(3);
    EXPECT_EQ(target.setStatus("one", 0), target_result::kSent); // the category changed
    EXPECT_EQ(target.setStatus("one", 0), target_result::kNothingSent);
    target.forgetLastText();
    EXPECT_EQ(target.setStatus("one", 0), target_result::kSent);
    for (int i = 0; i < 10; ++i) // no flood limit
        EXPECT_EQ(target.setStatus(std::to_string(i).c_str(), 0), target_result::kSent) << i;
    std::string want = published(u"Music", u"one") + published(u"Office", u"one") + published(u"Office", u"one");
    for (int i = 0; i < 10; ++i)
        want += published(u"Office", std::u16string(1, static_cast<char16_t>(u'0' + i)));
    EXPECT_EQ(messenger.received(), want);
}

TEST_F(MsnTargetTest, AnsiTitleArrivesAsItsUtf16) {
    ASSERT_EQ(GetACP(), 1252u) << "the Wine session runs with the Windows-1252 code page";
    ASSERT_TRUE(messenger.start());
    CMsnTarget target(chosenIcon);
    EXPECT_EQ(target.setStatus("Beyonc\xE9 \x96 D\xE9j\xE0 Vu \x80", 0), target_result::kSent);
    EXPECT_EQ(messenger.received(), published(u"Music", u"Beyonc\u00E9 \u2013 D\u00E9j\u00E0 Vu \u20AC"));
}

TEST_F(MsnTargetTest, LongTextIsCutTo248Characters) {
    ASSERT_TRUE(messenger.start());
    struct Case {
        size_t length;
        size_t kept;
    } cases[] = {{248, 248}, {249, 248}, {600, 248}};
    for (const auto &c : cases) {
        CMsnTarget target(chosenIcon);
        messenger.clearLog();
        EXPECT_EQ(target.setStatus(std::string(c.length, 'x').c_str(), 0), target_result::kSent);
        EXPECT_EQ(messenger.received(), published(u"Music", std::u16string(c.kept, u'x'))) << c.length;
    }
}

TEST_F(MsnTargetTest, PresenceCommands) {
    ASSERT_TRUE(messenger.start());
    CMsnTarget target(chosenIcon);
    for (int i = -1; i <= 11; ++i)
        target.setPresence(i);
    target.sendCommand(40167);
    EXPECT_EQ(messenger.received(), "command 40166 0\ncommand 40169 0\ncommand 40168 0\ncommand 40170 0\n"
                                    "command 40170 0\ncommand 40170 0\ncommand 40171 0\ncommand 40172 0\n"
                                    "command 40170 0\ncommand 40170 0\ncommand 40170 0\ncommand 40167 0\n");
}

TEST_F(MsnTargetTest, AbsentMessengerGetsNothing) {
    {
        CMsnTarget target(chosenIcon);
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kAbsent);
        target.setPresence(2);
    }
    // Only the presence window: commands arrive, statuses do not.
    messenger_double::Process presenceOnly{msn_double::kExe, msn_double::kPresenceClass};
    ASSERT_TRUE(presenceOnly.start("--no-ui-manager"));
    {
        CMsnTarget target(chosenIcon);
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kAbsent);
        target.setPresence(2);
    }
    EXPECT_EQ(presenceOnly.received(), "command 40168 0\n");

    // Found once, then gone: switching off sends nothing anywhere.
    ASSERT_TRUE(messenger.start("--no-presence"));
    {
        CMsnTarget target(chosenIcon);
        EXPECT_EQ(target.setStatus("hello", 0), target_result::kSent);
        messenger.stop();
        EXPECT_EQ(target.setStatus("bye", 0), target_result::kAbsent);
    }
}

TEST_F(MsnTargetTest, HungMessengerCostsABoundedWait) {
    ASSERT_TRUE(messenger.start());
    CMsnTarget target(chosenIcon);
    EXPECT_EQ(target.setStatus("before", 0), target_result::kSent);
    messenger.hang(6000);
    Sleep(100);
    const DWORD start = GetTickCount();
    EXPECT_EQ(target.setStatus("during", 0), target_result::kAbsent); // not taken in time
    target.setPresence(0);
    EXPECT_LT(GetTickCount() - start, 3000u);
    ASSERT_TRUE(messenger.ping());
    messenger.clearLog();
    EXPECT_EQ(target.setStatus("after", 0), target_result::kSent);
    EXPECT_EQ(messenger.received(), published(u"Music", u"after"));
}

TEST_F(MsnTargetTest, ATextNotTakenInTimeIsSentOnceTheMessengerAnswers) {
    ASSERT_TRUE(messenger.start());
    CMsnTarget target(chosenIcon);
    messenger.hang(1500); // longer than a send may wait
    Sleep(100);
    EXPECT_EQ(target.setStatus("during", 0), target_result::kAbsent);
    ASSERT_TRUE(messenger.ping());
    EXPECT_EQ(target.setStatus("during", 0), target_result::kSent);
    EXPECT_EQ(target.setStatus("during", 0), target_result::kNothingSent);
    EXPECT_EQ(messenger.received(), published(u"Music", u"during"));
}

TEST_F(MsnTargetTest, AMessengerStartedAgainGetsTheCurrentText) {
    ASSERT_TRUE(messenger.start());
    CMsnTarget target(chosenIcon);
    EXPECT_EQ(target.setStatus("kept", 0), target_result::kSent);
    ASSERT_TRUE(messenger.start()); // a new run, with a new log
    EXPECT_EQ(target.setStatus("kept", 0), target_result::kSent);
    EXPECT_EQ(target.setStatus("kept", 0), target_result::kNothingSent);
    EXPECT_EQ(messenger.received(), published(u"Music", u"kept"));
}

} // namespace
