// The robot's transport against the Yahoo! Messenger double's conversation
// windows, a separate process: the title, the text read across processes
// through OLEACC and the HTML document, and what typing, Send, the note,
// minimising and closing deliver, byte for byte.
#include "robot/conversation_window_win.h"

#include "doubles/yahoo/yahoo_double_control.h"
#include "robot/conversation.h"

#include <gtest/gtest.h>

#include <string>

namespace cw = conversation_window;
using double_log::hex;

namespace {

template <typename Pred> bool waitFor(Pred pred) {
    for (int i = 0; i < 250; ++i) {
        if (pred())
            return true;
        Sleep(20);
    }
    return false;
}

class ConversationWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitialize(nullptr); }
    static void TearDownTestSuite() { CoUninitialize(); }
    void SetUp() override {
        oleacc_ = LoadLibraryA("OLEACC.DLL");
        ASSERT_TRUE(oleacc_);
        ASSERT_TRUE(messenger.start("--no-com"));
    }
    void TearDown() override {
        messenger.stop();
        FreeLibrary(oleacc_);
    }

    HWND open(const std::string &title, const std::string &text, const std::string &flags = "") {
        const int n = messenger.openConversation(title, text, flags);
        EXPECT_GT(n, 0);
        return messenger.conversation(n);
    }

    // Lines of the log that concern conversations.
    std::string events() {
        std::string all = messenger.received(), out;
        size_t at = 0;
        while ((at = all.find("conversation ", at)) != std::string::npos) {
            size_t end = all.find('\n', at);
            out += all.substr(at, end - at + 1);
            at = end;
        }
        return out;
    }

    HMODULE oleacc_ = nullptr;
    yahoo_double::Process messenger;
};

TEST_F(ConversationWindowTest, FindsEachConversationWindowOnce) {
    HWND a = open("Ann (ann) - Instant Message", "ann: hi");
    HWND b = open("bob - Instant Message", "bob: hi");
    int seenA = 0, seenB = 0, all = 0;
    for (HWND w = cw::next(nullptr); w; w = cw::next(w)) {
        seenA += w == a;
        seenB += w == b;
        ++all;
    }
    EXPECT_EQ(seenA, 1);
    EXPECT_EQ(seenB, 1);
    EXPECT_GE(all, 2);
}

TEST_F(ConversationWindowTest, TitleIsReadWithinItsBuffer) {
    const struct {
        size_t length;
        size_t expected;
    } rows[] = {{TITLE_MAX, TITLE_MAX}, {TITLE_MAX + 1, TITLE_MAX}, {TITLE_MAX - 1, TITLE_MAX - 1}, {0, 0}};
    for (const auto &row : rows) {
        const std::string title(row.length, 't');
        EXPECT_EQ(cw::readTitle(open(title, "")), title.substr(0, row.expected)) << row.length;
    }
}

TEST_F(ConversationWindowTest, TitleCompletedLaterIsReadAsItIsNow) {
    const int n = messenger.openConversation("Ann (ann)", "");
    HWND w = messenger.conversation(n);
    EXPECT_EQ(cw::readTitle(w), "Ann (ann)");
    messenger.setConversationTitle(n, "Ann (ann) - Instant Message");
    messenger.received();
    EXPECT_EQ(cw::readTitle(w), "Ann (ann) - Instant Message");
}

TEST_F(ConversationWindowTest, TextComesAcrossProcessesThroughTheDocument) {
    const std::string texts[] = {"ann: hello there", "ann: BUZZ!!", "Note: ann is away", "", "100%d %s %n"};
    for (const std::string &text : texts)
        EXPECT_EQ(cw::readText(open("Ann (ann) - Instant Message", text), oleacc_), text);
    EXPECT_EQ(events(), "conversation 1 getobject\nconversation 2 getobject\nconversation 3 getobject\n"
                        "conversation 4 getobject\nconversation 5 getobject\n");
}

TEST_F(ConversationWindowTest, LongTextIsCutToItsBuffer) {
    const struct {
        size_t length;
        size_t expected;
    } rows[] = {{CONVERSATION_TEXT_MAX, CONVERSATION_TEXT_MAX},
                {CONVERSATION_TEXT_MAX + 1, CONVERSATION_TEXT_MAX},
                {CONVERSATION_TEXT_MAX - 1, CONVERSATION_TEXT_MAX - 1},
                {5000, CONVERSATION_TEXT_MAX}};
    for (const auto &row : rows) {
        const std::string text = "a:" + std::string(row.length - 2, 'x');
        EXPECT_EQ(cw::readText(open("Ann (ann) - Instant Message", text), oleacc_), text.substr(0, row.expected))
            << row.length;
    }
}

TEST_F(ConversationWindowTest, WindowWithoutHtmlViewOrLibraryGivesNoText) {
    EXPECT_EQ(cw::readText(open("Ann (ann) - Instant Message", "ann: hi"), nullptr), "");
    EXPECT_EQ(cw::readText(messenger.window(), oleacc_), "");
}

TEST_F(ConversationWindowTest, HungViewCostsItsBoundOnceAndOthersStillAnswer) {
    const int hung = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi");
    HWND other = open("bob - Instant Message", "bob: there");
    messenger.hangConversation(hung, 4000);
    const DWORD start = GetTickCount();
    EXPECT_EQ(cw::readText(messenger.conversation(hung), oleacc_), "");
    const DWORD spent = GetTickCount() - start;
    EXPECT_GE(spent, cw::kReadTimeoutMs - 50);
    EXPECT_LT(spent, cw::kReadTimeoutMs + 1000);
    // Its own thread is hung, not the messenger's other windows.
    EXPECT_EQ(cw::readText(other, oleacc_), "bob: there");
}

TEST_F(ConversationWindowTest, InputBoxIsTheMessengersOrTheRichEdit) {
    HWND plain = open("Ann (ann) - Instant Message", "", "");
    HWND rich = open("Ann (ann) - Instant Message", "", "rich");
    HWND none = open("Ann (ann) - Instant Message", "", "noinput");
    char cls[32];
    ASSERT_TRUE(cw::inputBox(plain));
    GetClassNameA(cw::inputBox(plain), cls, sizeof cls);
    EXPECT_STREQ(cls, "YIMInputWindow");
    ASSERT_TRUE(cw::inputBox(rich));
    GetClassNameA(cw::inputBox(rich), cls, sizeof cls);
    EXPECT_STREQ(cls, "richedit20a");
    EXPECT_EQ(cw::inputBox(none), nullptr);
}

TEST_F(ConversationWindowTest, ReplyNoteMinimiseAndCloseArriveByteForByte) {
    HWND w = open("Ann (ann) - Instant Message", "ann: hi");
    const std::string reply = "50% off %s\r\nsee you\xe9";
    cw::typeText(cw::inputBox(w), reply);
    cw::pressSend(w);
    cw::setNote(w, ANSWERED_NOTE);
    cw::minimise(w);
    ASSERT_TRUE(waitFor([&] { return events().find("minimise") != std::string::npos; }));
    cw::close(w);
    EXPECT_EQ(events(), "conversation 1 settext " + hex(reply) + "\nconversation 1 click\nconversation 1 note " +
                            hex(ANSWERED_NOTE) + "\nconversation 1 minimise\nconversation 1 close\n");
    EXPECT_TRUE(waitFor([&] { return !IsWindow(w); }));
}

} // namespace

namespace {

TEST_F(ConversationWindowTest, WindowClosedByTheOtherEndTakesNothing) {
    const int n = messenger.openConversation("Ann (ann) - Instant Message", "ann: hi");
    HWND w = messenger.conversation(n);
    HWND input = cw::inputBox(w);
    messenger.vanish(n);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(w); }));
    EXPECT_FALSE(cw::typeText(input, "late"));
    EXPECT_FALSE(cw::pressSend(w));
    EXPECT_EQ(cw::readText(w, oleacc_), "");
    EXPECT_EQ(events(), "");
}

} // namespace
