#include "robot/conversation.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConversationTitle, SenderIdAndName) {
    const std::string longName(70, 'N');
    const std::string cutName(63, 'N');
    struct Case {
        std::string title;
        bool ok;
        std::string id, name;
    } cases[] = {
        {"Ann Smith (ann_s) - Instant Message", true, "ann_s", "Ann Smith"},
        {"ann_s - Instant Message", true, "ann_s", "ann_s"},
        {"Name-with-dash (joe) - Instant Message", true, "joe", "Name-with-dash"}, // '-' before '(' ignored
        {"Bob (bob-smith) - Instant Message", true, "b", "Bob"}, // the first '-' after '(' ends the ID
        {"Ann (ann) talks without a dash", false, "", ""},
        {"a title with no separators at all", false, "", ""},
        {"", false, "", ""},
        {"(ab - Instant Message", true, "a", ""},     // nothing before '(': no name
        {"Ann (-) - Instant Message", true, "", "Ann"}, // '-' too close to '(': empty ID
        {"- Instant Message here", true, "", ""},
        {longName + " (ann) - Instant Message", true, "ann", cutName}, // name cut to 63
        {std::string(63, 'n') + " (x) - IM", true, "x", std::string(63, 'n')}, // exact fit
        {"x - " + std::string(96, 'y'), true, "x", "x"},
    };
    for (const auto &c : cases) {
        const auto got = parseConversationTitle(c.title);
        ASSERT_EQ(got.has_value(), c.ok) << c.title;
        if (!got)
            continue;
        EXPECT_EQ(got->id, c.id) << c.title;
        EXPECT_EQ(got->name, c.name) << c.title;
    }
}

TEST(ConversationTitle, OnlyTheFirst99CharactersAreRead) {
    // "(abc) -" ends at character 98 (index 97): still read.
    const std::string fits = std::string(90, 'N') + " (abc) - Instant Message";
    ASSERT_EQ(fits.find('-'), 97u);
    auto got = parseConversationTitle(fits);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, "abc");
    // Two characters more of name push the '-' to index 99: past the buffer.
    const std::string past = std::string(92, 'N') + " (abc) - Instant Message";
    EXPECT_FALSE(parseConversationTitle(past));
}

TEST(WatchedWindows, ShortTitlesWaitAndSeenWindowsAreSkipped) {
    CSeenWindows seen;
    int reads = 0;
    std::string shown;
    std::string title;
    auto step = [&](uintptr_t window) {
        return classifyWindow(seen, window, [&] { ++reads; return shown; }, title);
    };
    shown.assign(19, 't');
    EXPECT_EQ(step(0x1234), WindowStep::TitleTooShort);
    shown.clear();
    EXPECT_EQ(step(0x1234), WindowStep::TitleTooShort);
    EXPECT_FALSE(seen.contains(0x1234));
    shown.assign(20, 't');
    EXPECT_EQ(step(0x1234), WindowStep::Examine);
    EXPECT_EQ(title, shown);
    EXPECT_TRUE(seen.contains(0x1234));
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(step(0x1234), WindowStep::Seen);
    shown.clear();
    EXPECT_EQ(step(0x1234), WindowStep::Seen);
    EXPECT_EQ(reads, 3); // a seen window's title is not read
    shown.assign(40, 't');
    EXPECT_EQ(step(0x5678), WindowStep::Examine);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(ConversationText, DecidesAnsweringSkippingAndBuzz) {
    using K = ConversationKind;
    struct Case {
        std::string text;
        K kind;
        bool mentions;
    } cases[] = {
        {"", K::NoMessage, false}, // a failed read
        {"You are now talking with ann", K::NoMessage, false},
        {"ann: hello there", K::Message, false},
        {"ann: BUZZ!!", K::Buzz, false},
        {"BUZZ!!", K::Buzz, false},
        {"ann: BUZZ!", K::Message, false},
        {"Note: ann is offline\r\nann: hi", K::Note, false},
        {"Note: ann: BUZZ!!", K::Note, false}, // a note wins over a buzz
        {"note: lower case is a message", K::Message, false},
        {"ann: I run Quorvel too", K::Message, true},
        {"ann: BUZZ!! from Quorvel", K::Buzz, true},
        {"ann: quorvel", K::Message, false},
        {std::string(998, 'x') + ":", K::Message, false},     // ':' as the 999th character
        {std::string(999, 'x') + ": hi", K::NoMessage, false}, // past what is read
        {std::string(994, 'x') + "BUZZ!!", K::NoMessage, false},
    };
    for (const auto &c : cases) {
        const ConversationText got = analyzeConversation(c.text);
        EXPECT_EQ(got.kind, c.kind) << c.text.substr(0, 40);
        EXPECT_EQ(got.mentionsProgram, c.mentions) << c.text.substr(0, 40);
    }
}

TEST(ReplyPlan, ClosesSendsNotesAndMinimises) {
    using K = ConversationKind;
    struct Case {
        K kind;
        bool mentions, closeBuzz, closeAll, minAnswered, alertOn;
        ReplyPlan want; // close, send, withAlert, note, minimise
    } cases[] = {
        {K::Message, false, false, false, false, true, {false, true, false, true, false}},
        {K::Message, false, false, false, true, true, {false, true, false, true, true}},
        {K::Message, false, true, false, true, true, {false, true, false, true, true}}, // closeBuzz: buzzes only
        {K::Buzz, false, true, false, true, true, {true, true, true, false, false}},
        {K::Buzz, false, true, false, false, false, {true, true, false, false, false}},
        {K::Message, false, false, true, false, true, {true, true, true, false, false}},
        {K::Message, true, false, true, false, true, {true, false, false, false, false}}, // closes, sends nothing
        {K::Message, true, false, false, false, true, {false, true, false, true, false}}, // not closing: sent anyway
        {K::Buzz, false, false, false, false, true, {false, true, false, true, false}},
    };
    int row = 0;
    for (const auto &c : cases) {
        const ReplyPlan got =
            planReply({c.kind, c.mentions}, c.closeBuzz, c.closeAll, c.minAnswered, c.alertOn);
        EXPECT_EQ(got.close, c.want.close) << row;
        EXPECT_EQ(got.send, c.want.send) << row;
        EXPECT_EQ(got.withAlert, c.want.withAlert) << row;
        EXPECT_EQ(got.note, c.want.note) << row;
        EXPECT_EQ(got.minimise, c.want.minimise) << row;
        ++row;
    }
}

TEST(AlertText, ReplyAndIdAreArgumentsNotFormat) {
    const std::string tail = "\n<font face=\"Tahoma\" size=\"8\"><b>[<red>Quorvel alert: </red></b><black></b>"
                             "The message you just sent was NOT visible by ";
    const std::string end = ". The window closed on the other end! Please try later.]</font>";
    EXPECT_EQ(alertText("Busy now", "me_here"), "Busy now" + tail + "me_here" + end);
    EXPECT_EQ(alertText("100%s %n %d", "a%sb"), "100%s %n %d" + tail + "a%sb" + end);
    EXPECT_EQ(alertText("", nullptr), tail + end); // signed-in ID not known
}

TEST(AlertText, CutAt1024Characters) {
    const std::string fixedPart = alertText("", "");
    const size_t room = ALERT_TEXT_MAX - fixedPart.size();
    EXPECT_EQ(alertText(std::string(room, 'r'), "").size(), ALERT_TEXT_MAX); // exact fit
    const std::string over = alertText(std::string(room + 1, 'r'), "");
    EXPECT_EQ(over.size(), ALERT_TEXT_MAX);
    EXPECT_EQ(over.substr(over.size() - 6), "</font"); // the closing '>' is cut
    EXPECT_EQ(alertText(std::string(699, 'r'), std::string(59, 'i').c_str()).size(),
              699 + fixedPart.size() + 59); // the longest real reply and ID fit
}

TEST(ReplyCounter, Text) {
    EXPECT_EQ(replyCountText(0), "0 auto-replies");
    EXPECT_EQ(replyCountText(1), "1 auto-replies");
    EXPECT_EQ(replyCountText(65535), "65535 auto-replies");
}
