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
        {"Bob (bob-smith) - Instant Message", true, "bob-smith", "Bob"}, // '-' is an ID character
        {"Ann (ann) talks without a dash", false, "", ""},
        {"a title with no separators at all", false, "", ""},
        {"", false, "", ""},
        {"(ab - Instant Message", true, "a", ""},     // nothing before '(': no name
        {"Ann (-) - Instant Message", true, "-", "Ann"},
        {"Ann () - Instant Message", false, "", ""},   // an empty ID is no sender
        {"Ann (b) - Instant Message", true, "b", "Ann"},
        {"Ann (ann)- Instant Message", true, "an", "Ann"}, // no " - ": read from the first '('
        {"- Instant Message here", false, "", ""},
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

// The display name is the sender's own choice: only the last "(id) - " whose
// id holds nothing but Yahoo ID characters names the sender.
TEST(ConversationTitle, ADisplayNameCannotNameAnotherSender) {
    struct Case {
        std::string title;
        bool ok;
        std::string id, name;
    } cases[] = {
        {"Eve (boss) (eve) - Instant Message", true, "eve", "Eve (boss)"},
        {"Eve (boss) - (eve) - Instant Message", true, "eve", "Eve (boss) -"},
        {"Eve (boss) - x (eve) - Instant Message", true, "eve", "Eve (boss) - x"},
        {"(boss) - (eve) - Instant Message", true, "eve", "(boss) -"},
        {"Eve (a (b) - c) (eve) - Instant Message", true, "eve", "Eve (a (b) - c)"},
        {"Eve (eve) - (bo ss) - Instant Message", true, "eve", "Eve"}, // "bo ss" is no ID
        {"Eve (x@y.z_1-2) - Instant Message", true, "x@y.z_1-2", "Eve"},
        {"Eve ((eve)) - Instant Message", true, "(eve)", "Eve"}, // "eve)" is no ID: read as before
        {"Eve (bo ss) - Instant Message", true, "bo ss", "Eve"}, // no ID group: read as before
        {"Eve (boss) (ev\x01" "e) - Instant Message", true, "boss) (ev\x01" "e", "Eve"},
        {"Eve () (-) - Instant Message", true, "-", "Eve ()"},
        {"Eve () - Instant Message", false, "", ""},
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

TEST(YahooId, LettersDigitsAndFourSigns) {
    struct Case {
        std::string text;
        bool id;
    } cases[] = {
        {"ann", true}, {"Ann_Smith.2@yahoo.com", true}, {"a-b", true}, {"Z9", true}, {"", false},
        {"a b", false}, {"a(b", false}, {"a)b", false}, {"a,b", false}, {"a?b", false}, {"a%b", false},
        {"a&b", false}, {"a/b", false}, {"a\\b", false}, {std::string("a\0b", 3), false}, {"a\x7F" "b", false},
        {"\xC0", false}, {"a+b", false}, {"a:b", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isYahooId(c.text), c.id) << c.text;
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

    // A window that closed is forgotten; its handle given out again is a new window.
    seen.keepOnly({0x5678, 0x9abc});
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(step(0x1234), WindowStep::Examine);
    EXPECT_EQ(step(0x5678), WindowStep::Seen);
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
        // This program's own answered note or alert, from a robot on the other side.
        {"bot: Raspuns trimis automat de Quorvel", K::Note, true},
        {"bot: Away\n[Quorvel alert: The message you just sent was NOT visible by me.]", K::Note, true},
        {"bot: BUZZ!! Away\n[Quorvel alert: The message", K::Note, true},
        {"bot: Quorvel alert:no space", K::Message, true},
        {"bot: raspuns trimis automat de Quorvel", K::Message, true},
        {std::string(990, 'x') + ":Quorvel alert: ", K::Message, true}, // the mark runs past what is read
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

TEST(AlertText, IsNeverAnsweredWhenItComesBack) {
    const std::string alert = alertText("Away", "me");
    EXPECT_EQ(analyzeConversation("bot: " + alert).kind, ConversationKind::Note);
    // As the conversation view shows it, without the markup.
    std::string shown;
    bool tag = false;
    for (char c : alert) {
        if (c == '<' || c == '>')
            tag = c == '<';
        else if (!tag)
            shown += c;
    }
    EXPECT_EQ(analyzeConversation("bot: " + shown).kind, ConversationKind::Note) << shown;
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
