// CSkypeTarget against the Skype double: the discover and attach handshake,
// the mood commands byte for byte, flood control, a Skype that stops
// answering or hangs, and attach messages from windows that never answered.
#include "messengers/skype_target.h"

#include "doubles/messenger_common/double_process.h"
#include "doubles/skype/skype_double.h"
#include "ui/control_ids.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using messenger_double::pumpUntil;

const std::string kHead = " -> onApiAttach ()";

// The double's line for a command: dwData 0, cbData with the NUL, the bytes,
// and the UTF-16 units Skype reads from them.
std::string command(const std::string &utf8, const std::u16string &read) {
    const std::string bytes = utf8 + '\0';
    std::string units;
    for (char16_t u : read) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(u));
        units += hex;
    }
    return "copydata client 0 " + std::to_string(bytes.size()) + " " + double_log::hex(bytes) + " " + units + "\n";
}

std::string mood(const std::string &text) {
    std::u16string read;
    for (char c : "set profile mood_text " + text)
        read += static_cast<char16_t>(static_cast<unsigned char>(c));
    return command("set profile mood_text " + text, read);
}

// Stands in for Quorvel's main window and the target's owner: hands attach
// messages to the target and destroys it after a refusal, once the target's
// call has returned, as the program does. The Skype check box is there to
// show that the target never clicks it.
class SkypeTargetTest : public ::testing::Test {
protected:
    static SkypeTargetTest *current;

    void SetUp() override {
        current = this;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = mainProc;
        wc.lpszClassName = "QuorvelSkypeTestMain";
        RegisterClassA(&wc);
        main = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                               nullptr);
        checkBox = CreateWindowExA(0, "BUTTON", "Skype", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 50, 20, main,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_CHK_USESKYPE)), nullptr, nullptr);
        SendMessageA(checkBox, BM_SETCHECK, BST_CHECKED, 0);
    }
    void TearDown() override {
        target.reset();
        skype.stop();
        other.stop();
        DestroyWindow(main);
        current = nullptr;
    }

    void create() {
        CSkypeTarget::Hooks hooks;
        hooks.log = [this](const char *line) { log.push_back(line); };
        hooks.availableModeSelected = [this] { return availableMode; };
        hooks.refused = [this] {
            ++refusals;
            EXPECT_TRUE(target) << "still there while it tells";
        };
        target = std::make_unique<CSkypeTarget>(main, std::move(hooks));
    }

    // Created, then attached to the double's window after its "1,0" answer.
    bool attach() {
        create();
        return pumpUntil([&] { return target->skypeWindow() == skype.window(); }) &&
               log == Lines{kHead, "Waiting Skype authorization", kHead, "Connected to Skype..."};
    }

    // Makes a double send the attach message with code to our window.
    static void sendAttach(messenger_double::Process &from, LPARAM code, HWND to) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(from.window(), skype_double::kMsgAttach, static_cast<WPARAM>(code),
                            reinterpret_cast<LPARAM>(to), SMTO_NORMAL, 5000, &ignored);
    }

    static LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        SkypeTargetTest *test = current;
        if (test && msg == WM_COMMAND && LOWORD(wParam) == ID_CHK_USESKYPE) {
            ++test->clicks;
            return 0;
        }
        if (test && test->target && msg == test->target->attachMessage()) {
            const LRESULT result = test->target->onApiAttach(lParam, wParam);
            if (test->refusals)
                test->target.reset();
            return result;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    HWND main = nullptr;
    HWND checkBox = nullptr;
    int clicks = 0;
    int refusals = 0;
    bool availableMode = true;
    Lines log;
    std::unique_ptr<CSkypeTarget> target;
    messenger_double::Process skype{skype_double::kExe, skype_double::kWindowClass};
    messenger_double::Process other{skype_double::kExe, skype_double::kWindowClass};
};

SkypeTargetTest *SkypeTargetTest::current = nullptr;

TEST_F(SkypeTargetTest, AttachesThenSendsTheMoodText) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    EXPECT_EQ(target->setStatus("ninechars", 0), target_result::kSent);
    EXPECT_EQ(skype.received(), "discover\nattach 1\nattach 0\n" + mood("ninechars"));
    EXPECT_NE(skype.received().find(" 32 "), std::string::npos); // cbData of nine letters
}

TEST_F(SkypeTargetTest, OnlyChangesAreSentAndBurstsAreHeldBack) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    skype.clearLog();
    struct Step {
        const char *text;
        int type;
        unsigned char want;
    } steps[] = {
        {"1", 0, target_result::kSent},
        {"1", 0, target_result::kNothingSent}, // unchanged
        {"1", 1, target_result::kSent},        // same text, new type
        {"2", 1, target_result::kSent},
        {"3", 1, target_result::kNothingSent}, // three recent sends
    };
    for (const auto &s : steps)
        EXPECT_EQ(target->setStatus(s.text, s.type), s.want) << s.text << s.type;
    EXPECT_TRUE(target->floodTick(true));
    EXPECT_TRUE(target->floodTick(false));
    EXPECT_FALSE(target->floodTick(true));
    EXPECT_EQ(target->setStatus("2", 1), target_result::kSent); // held back, so forgotten: sent again
    EXPECT_EQ(skype.received(), mood("1") + mood("1") + mood("2") + mood("2"));
}

TEST_F(SkypeTargetTest, AnsiTitleReachesSkypeAsUtf8) {
    ASSERT_EQ(GetACP(), 1252u) << "the Wine session runs with the Windows-1252 code page";
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    skype.clearLog();
    EXPECT_EQ(target->setStatus("Beyonc\xE9 \x96 D\xE9j\xE0 Vu \x80", 0), target_result::kSent);
    EXPECT_EQ(skype.received(),
              command("set profile mood_text Beyonc\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 Vu \xE2\x82\xAC",
                      u"set profile mood_text Beyonc\u00E9 \u2013 D\u00E9j\u00E0 Vu \u20AC"));
}

TEST_F(SkypeTargetTest, LongTextIsCutToTheCommandBuffer) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    struct Case {
        std::string text;
        std::string kept;
    } cases[] = {
        {std::string(477, 'a'), std::string(477, 'a')}, // exact fit: 500 bytes with the NUL
        {std::string(478, 'b'), std::string(477, 'b')},
        {std::string(476, 'c') + "\xE9", std::string(476, 'c')}, // two UTF-8 bytes: one too many
        {std::string(2000, 'd'), std::string(477, 'd')},
    };
    for (const auto &c : cases) {
        skype.clearLog();
        target->forgetLastText();
        while (target->floodTick(false)) {
        }
        EXPECT_EQ(target->setStatus(c.text.c_str(), 0), target_result::kSent);
        EXPECT_EQ(skype.received(), mood(c.kept)) << c.text.size();
    }
}

TEST_F(SkypeTargetTest, AttachCodes) {
    struct Case {
        const char *script;
        Lines log;
        bool attached;
    } cases[] = {
        {"1", {kHead, "Waiting Skype authorization"}, false},
        {"3", {kHead, "Skype API not available"}, false},
        {"7", {kHead}, false},
        {"1,0", {kHead, "Waiting Skype authorization", kHead, "Connected to Skype..."}, true},
    };
    for (const auto &c : cases) {
        log.clear();
        ASSERT_TRUE(skype.start(std::string("--attach ") + c.script)) << c.script;
        create();
        pumpUntil([&] { return log.size() >= c.log.size() && skype.received().find("attach") != std::string::npos; });
        pumpUntil([] { return false; }, 300); // nothing more arrives
        EXPECT_EQ(log, c.log) << c.script;
        EXPECT_EQ(target->skypeWindow(), c.attached ? skype.window() : nullptr) << c.script;
        EXPECT_EQ(target->setStatus("x", 0), c.attached ? target_result::kSent : target_result::kAbsent);
        target.reset();
        skype.stop();
    }
}

TEST_F(SkypeTargetTest, RefusalIsToldToTheOwnerWithoutAClick) {
    ASSERT_TRUE(skype.start("--attach 1,2"));
    create();
    ASSERT_TRUE(pumpUntil([&] { return !target; }));
    EXPECT_EQ(log, (Lines{kHead, "Waiting Skype authorization", kHead, "Skype connection refused!"}));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(SendMessageA(checkBox, BM_GETCHECK, 0, 0), BST_CHECKED); // the owner's to untick
}

TEST_F(SkypeTargetTest, ApiAvailableAgainRediscovers) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    skype.clearLog();
    log.clear();
    sendAttach(skype, 0x8001, main);
    EXPECT_EQ(target->skypeWindow(), skype.window()); // kept until Skype answers again
    ASSERT_TRUE(pumpUntil([&] { return log.size() >= 6; }));
    EXPECT_EQ(log, (Lines{kHead, "Skype reports API available. Reconnecting to Skype.", kHead,
                          "Waiting Skype authorization", kHead, "Connected to Skype..."}));
    EXPECT_EQ(skype.received(), "attach 8001\ndiscover\nattach 1\nattach 0\n");
    EXPECT_EQ(target->skypeWindow(), skype.window());
}

TEST_F(SkypeTargetTest, AttachFromAnotherWindowChangesNothing) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(other.start("--silent"));
    ASSERT_TRUE(attach());
    ASSERT_TRUE(pumpUntil([&] { return other.received() == "discover\n"; }));
    skype.clearLog();
    log.clear();
    for (LPARAM code : {0, 1, 2, 3, 0x8001, 7}) {
        sendAttach(other, code, main);
        pumpUntil([] { return false; }, 100);
        EXPECT_TRUE(log.empty()) << code;
        EXPECT_EQ(target->skypeWindow(), skype.window()) << code;
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refusals, 0);
    ASSERT_TRUE(target);

    // Nor from a window of our own, a child window, a dead window or none.
    HWND own = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND dead = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(dead);
    for (HWND w : {own, checkBox, dead, static_cast<HWND>(nullptr)})
        for (LPARAM code : {0, 2, 0x8001})
            EXPECT_EQ(target->onApiAttach(code, reinterpret_cast<WPARAM>(w)), 1);
    DestroyWindow(own);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(target->skypeWindow(), skype.window());

    EXPECT_EQ(target->setStatus("still here", 0), target_result::kSent);
    EXPECT_EQ(skype.received(), mood("still here")); // no new discover either
    EXPECT_EQ(other.received(), "discover\nattach 0\nattach 1\nattach 2\nattach 3\nattach 8001\nattach 7\n");
}

TEST_F(SkypeTargetTest, SkypeThatStopsAnsweringIsDetachedAndAskedAgain) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    log.clear();
    skype.clearLog();
    DWORD_PTR ignored;
    SendMessageTimeoutA(skype.window(), skype_double::kMsgSetAnswering, 0, 0, SMTO_NORMAL, 5000, &ignored);
    EXPECT_EQ(target->setStatus("one", 0), target_result::kSent);
    EXPECT_EQ(log, Lines{"Disconnected from Skype!"});
    EXPECT_EQ(target->skypeWindow(), nullptr);

    // The next status finds it detached and discovers Skype again: a Skype
    // still running attaches anew without announcing itself.
    EXPECT_EQ(target->setStatus("two", 0), target_result::kAbsent);
    ASSERT_TRUE(pumpUntil([&] { return log.size() >= 5; })) << log.size();
    EXPECT_EQ(log, (Lines{"Disconnected from Skype!", kHead, "Waiting Skype authorization", kHead,
                          "Connected to Skype..."}));
    EXPECT_EQ(target->skypeWindow(), skype.window());
    EXPECT_EQ(skype.received(), mood("one") + "discover\nattach 1\nattach 0\n");

    SendMessageTimeoutA(skype.window(), skype_double::kMsgSetAnswering, 1, 0, SMTO_NORMAL, 5000, &ignored);
    skype.clearLog();
    EXPECT_EQ(target->setStatus("two", 0), target_result::kSent);
    EXPECT_EQ(skype.received(), mood("two"));
}

TEST_F(SkypeTargetTest, ASkypeGoneIsNotAskedForAtEveryStatus) {
    ASSERT_TRUE(other.start("--silent")); // hears every discover, answers none
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    skype.stop();
    EXPECT_EQ(target->setStatus("one", 0), target_result::kSent); // found gone
    for (const char *text : {"two", "three", "four"})
        EXPECT_EQ(target->setStatus(text, 0), target_result::kAbsent) << text;
    EXPECT_EQ(other.received(), "discover\ndiscover\n");
}

TEST_F(SkypeTargetTest, TheTextOfAFailedSendGoesToTheSkypeThatAttachesNext) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    DWORD_PTR ignored;
    SendMessageTimeoutA(skype.window(), skype_double::kMsgSetAnswering, 0, 0, SMTO_NORMAL, 5000, &ignored);
    EXPECT_EQ(target->setStatus("kept", 0), target_result::kSent);
    SendMessageTimeoutA(skype.window(), skype_double::kMsgSetAnswering, 1, 0, SMTO_NORMAL, 5000, &ignored);
    sendAttach(skype, 0x8001, main); // attached again before the next cycle
    ASSERT_TRUE(pumpUntil([&] { return target->skypeWindow() == skype.window(); }));
    skype.clearLog();
    EXPECT_EQ(target->setStatus("kept", 0), target_result::kSent);
    EXPECT_EQ(skype.received(), mood("kept"));
}

TEST_F(SkypeTargetTest, RestartedSkypeIsFoundAgain) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    skype.stop();
    EXPECT_EQ(target->setStatus("one", 0), target_result::kSent);
    EXPECT_EQ(target->skypeWindow(), nullptr);
    log.clear();
    // A new Skype window announces itself; the old answering window is gone.
    ASSERT_TRUE(skype.start("--silent"));
    sendAttach(skype, 0x8001, main);
    EXPECT_EQ(log, (Lines{kHead, "Skype reports API available. Reconnecting to Skype."}));
    ASSERT_TRUE(pumpUntil([&] { return skype.received() == "attach 8001\ndiscover\n"; }));
    sendAttach(skype, 0, main);
    EXPECT_EQ(target->skypeWindow(), skype.window());
}

TEST_F(SkypeTargetTest, HungSkypeCostsABoundedWait) {
    ASSERT_TRUE(skype.start());
    ASSERT_TRUE(attach());
    log.clear();
    skype.hang(6000);
    Sleep(100);
    DWORD start = GetTickCount();
    EXPECT_EQ(target->setStatus("one", 0), target_result::kSent);
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_EQ(log, Lines{"Disconnected from Skype!"});

    // A hung top-level window does not hold up the discover broadcast.
    target.reset();
    start = GetTickCount();
    create();
    EXPECT_LT(GetTickCount() - start, 2500u);
    ASSERT_TRUE(skype.ping());
}

TEST_F(SkypeTargetTest, SwitchingOffClearsTheMoodUnlessAvailable) {
    ASSERT_TRUE(skype.start());
    for (bool available : {false, true}) {
        availableMode = available;
        ASSERT_TRUE(attach());
        EXPECT_EQ(target->setStatus("busy", 0), target_result::kSent);
        skype.clearLog();
        target.reset();
        EXPECT_EQ(skype.received(), available ? "" : mood("")) << available;
        log.clear();
    }
}

} // namespace
