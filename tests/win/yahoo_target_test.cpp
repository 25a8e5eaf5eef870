// CYahooTarget against the Yahoo! Messenger double, checking byte for byte
// what the double received and what the registry holds.
#include "messengers/yahoo_target.h"

#include "doubles/messenger_common/double_process.h"
#include "doubles/yahoo/yahoo_double_control.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

const std::string kOpen = "slot3 {00000000-0000-0000-0000-000000000000}\n";
const char kCustomMsgs[] = "Software\\Yahoo\\Pager\\profiles\\john\\Custom Msgs";

using double_log::wideHex;

struct RegValue {
    DWORD type = REG_NONE;
    std::string data;
    bool operator==(const RegValue &o) const { return type == o.type && data == o.data; }
};

RegValue readValue(const char *path, const char *name) {
    RegValue value;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    char buf[512];
    DWORD size = sizeof buf;
    if (RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE *>(buf), &size) == ERROR_SUCCESS)
        value.data.assign(buf, size);
    RegCloseKey(key);
    return value;
}

RegValue text(const std::string &s) { return {REG_SZ, s + '\0'}; }
RegValue number(DWORD n) { return {REG_DWORD, std::string(reinterpret_cast<const char *>(&n), sizeof n)}; }

bool keyExists(const char *path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Stands in for the program's main window: hands the target the message
// that tells it its COM object was made.
class YahooTargetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }
    void SetUp() override {
        yahoo_double::wipeRegistry();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = mainProc;
        wc.lpszClassName = "QuorvelYahooTestMain";
        RegisterClassA(&wc);
        main_ = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        current_ = nullptr;
        DestroyWindow(main_);
        messenger.stop();
        yahoo_double::wipeRegistry();
    }

    // Switched on as the check box leaves it; at exit the status page is in
    // "available" mode unless a test says otherwise, so no 376 is sent.
    std::unique_ptr<CYahooTarget> makeTarget(CYahooTarget::Hooks hooks = {}) {
        if (!hooks.availableModeSelected)
            hooks.availableModeSelected = [] { return true; };
        auto target = std::make_unique<CYahooTarget>(std::move(hooks), main_);
        current_ = target.get();
        target->setEnabled(true);
        return target;
    }

    // Serves this thread's messages until the target has its COM object.
    static bool comArrives(CYahooTarget &target) {
        return messenger_double::pumpUntil([&] { return target.hasComObject(); });
    }

    static LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (current_ && current_->takesMessage(msg))
            return current_->onMessage(msg, wParam, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    static CYahooTarget *current_;
    HWND main_ = nullptr;
    yahoo_double::Process messenger;
};

CYahooTarget *YahooTargetTest::current_ = nullptr;

TEST_F(YahooTargetTest, PlainTypesWriteTheCustomMessageAndSend392) {
    ASSERT_TRUE(messenger.start("--reg-id john"));
    struct Case {
        int type;
        std::string text;
        DWORD dnd;
    } cases[] = {
        {0, "plain", 0},
        {1, "in a meeting", 1},
        {2, "away\x02\x03", 0},
        {3, "on cam\xA0\xA0", 0},
    };
    for (const auto &c : cases) {
        messenger.clearLog();
        auto target = makeTarget();
        ASSERT_TRUE(comArrives(*target));
        EXPECT_EQ(target->setStatus(c.text.c_str(), c.type), yahoo_result::kSent) << c.type;
        EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n") << c.type;
        EXPECT_EQ(readValue(kCustomMsgs, "5"), text(c.text)) << c.type;
        EXPECT_EQ(readValue(kCustomMsgs, "away msg"), text(c.text)) << c.type;
        EXPECT_EQ(readValue(kCustomMsgs, "5_DND"), number(c.dnd)) << c.type;
    }
}

TEST_F(YahooTargetTest, IconTypesGoThroughRequest111) {
    ASSERT_TRUE(messenger.start("--reg-id john"));
    struct Case {
        int type;
        std::string text;
        std::string want;
    } cases[] = {
        {4, "ABC",
         kOpen + "slot5 111 " + wideHex("3\x04" "100\x04" "ABC\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
             "\nposted 46029 0\n"},
        {5, "ABC", kOpen + "slot5 111 " + wideHex("3\x04" "100\x04" "ABC\x04" "0\x04" "4\x04" "0\x04\x03\x02") + "\n"},
        // Bytes above 0x7F are read through the ANSI code page (Windows-1252 here).
        {4, "caf\xE9 \x96 \x80",
         kOpen + "slot5 111 " + wideHex("3\x04" "100\x04" "caf") + "00e9" + "0020" + "2013" + "0020" + "20ac" +
             wideHex("\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
             "\nposted 46029 0\n"},
    };
    ASSERT_EQ(GetACP(), 1252u) << "the Wine session runs with the Windows-1252 code page";
    for (const auto &c : cases) {
        messenger.clearLog();
        auto target = makeTarget();
        ASSERT_TRUE(comArrives(*target));
        EXPECT_EQ(target->setStatus(c.text.c_str(), c.type), yahoo_result::kSent) << c.type;
        EXPECT_EQ(messenger.received(), c.want) << c.type;
    }
    EXPECT_FALSE(keyExists(kCustomMsgs));
}

TEST_F(YahooTargetTest, AHungComServerCostsABoundedWaitAndCountsAsAbsentUntilItAnswers) {
    ASSERT_TRUE(messenger.start("--reg-id john --com-hang 6000"));
    auto target = makeTarget();
    ASSERT_TRUE(comArrives(*target));
    const DWORD start = GetTickCount();
    EXPECT_EQ(target->setStatus("song", 4), yahoo_result::kSent); // delivered, only late
    EXPECT_LT(GetTickCount() - start, 4000u);
    // Meanwhile nothing more is tried, and nothing waits.
    EXPECT_EQ(target->setStatus("plain", 0), yahoo_result::kAbsent);
    EXPECT_LT(GetTickCount() - start, 4000u);

    const std::string request = kOpen + "slot5 111 " +
                                wideHex("3\x04" "100\x04" "song\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
                                "\nposted 46029 0\n";
    EXPECT_EQ(messenger.received(), request); // waits for the double to answer again
    unsigned char rc = yahoo_result::kAbsent;
    for (int i = 0; i < 100 && rc == yahoo_result::kAbsent; ++i) {
        Sleep(50);
        rc = target->setStatus("plain", 0);
    }
    EXPECT_EQ(rc, yahoo_result::kSent);
    EXPECT_EQ(messenger.received(), request + "command 392 0\n"); // the late request was made once
}

TEST_F(YahooTargetTest, OnlyChangesAreSent) {
    ASSERT_TRUE(messenger.start("--reg-id john"));
    auto target = makeTarget();
    ASSERT_TRUE(comArrives(*target));
    EXPECT_EQ(target->setStatus("one", 0), yahoo_result::kSent);
    EXPECT_EQ(target->setStatus("one", 0), yahoo_result::kNothingSent);
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n");
    EXPECT_EQ(target->setStatus("one", 1), yahoo_result::kSent); // same text, new type
    target->setPresence(2);
    target->sendCommand(32926);
    EXPECT_EQ(target->setStatus("one", 1), yahoo_result::kSent); // forgotten by setPresence
    target->setEnabled(false);
    EXPECT_EQ(target->setStatus("two", 1), yahoo_result::kNothingSent);
    EXPECT_EQ(messenger.received(),
              kOpen + "command 392 0\ncommand 392 0\ncommand 378 0\ncommand 32926 0\ncommand 392 0\n");
}

TEST_F(YahooTargetTest, FloodControlHoldsTheFourthTextUntilATick) {
    ASSERT_TRUE(messenger.start("--reg-id john"));
    auto target = makeTarget();
    ASSERT_TRUE(comArrives(*target));
    const unsigned char want[] = {0, 0, 0, 2};
    const char *texts[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(target->setStatus(texts[i], 0), want[i]) << texts[i];
    EXPECT_TRUE(target->floodTick(true)); // peeking counts nothing off
    EXPECT_TRUE(target->floodTick(false));
    EXPECT_FALSE(target->floodTick(true));
    EXPECT_EQ(target->setStatus("4", 0), yahoo_result::kSent);
    EXPECT_EQ(readValue(kCustomMsgs, "5"), text("4"));
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\ncommand 392 0\ncommand 392 0\ncommand 392 0\n");
}

TEST_F(YahooTargetTest, NothingIsSentWhileAbsentOrSignedOut) {
    auto target = makeTarget();
    EXPECT_EQ(target->setStatus("hello", 0), yahoo_result::kAbsent);

    ASSERT_TRUE(messenger.start("--reg-id john --signed-out"));
    EXPECT_EQ(target->setStatus("hello", 0), yahoo_result::kAbsent);
    EXPECT_EQ(messenger.received(), "");
    EXPECT_FALSE(keyExists(kCustomMsgs));

    messenger.setSignedOut(false);
    ASSERT_TRUE(comArrives(*target));
    EXPECT_EQ(target->setStatus("hello", 0), yahoo_result::kSent);
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n");

    messenger.setSignedOut(true);
    EXPECT_EQ(target->setStatus("bye", 4), yahoo_result::kAbsent);
    EXPECT_EQ(messenger.received(), kOpen + "command 392 0\n");
}

TEST_F(YahooTargetTest, ReadYahooIdFromTheRegistryThenRequest103) {
    struct Case {
        std::string args;
        const char *want; // nullptr: no ID
        bool asked;       // request 103 was made
    } cases[] = {
        {"--reg-id john --com-id jane", "john", false},
        {"--com-id jane", "jane", true},
        {"", nullptr, true}, // the messenger fails the request
        {"--reg-id evil\\Run --com-id jane", nullptr, false},
        {"--com-id evil\\Run", nullptr, true},
        {"--reg-id " + std::string(120, 'x') + " --com-id jane", nullptr, false},
    };
    for (const auto &c : cases) {
        yahoo_double::wipeRegistry();
        ASSERT_TRUE(messenger.start(c.args)) << c.args;
        std::vector<std::string> shown;
        auto target = makeTarget({[&](const char *id) { shown.push_back(id); }, nullptr});
        ASSERT_TRUE(comArrives(*target)) << c.args;
        const char *id = target->readYahooId();
        if (c.want) {
            ASSERT_NE(id, nullptr) << c.args;
            EXPECT_STREQ(id, c.want);
            EXPECT_EQ(shown, std::vector<std::string>{c.want});
        } else {
            EXPECT_EQ(id, nullptr) << c.args;
            EXPECT_TRUE(shown.empty()) << c.args;
        }
        EXPECT_EQ(messenger.received(), kOpen + (c.asked ? "slot6 103 -\n" : "")) << c.args;
        messenger.stop();
    }

    // Without the messenger the registry still answers.
    yahoo_double::wipeRegistry();
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\yahoo\\pager", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Yahoo! User ID", 0, REG_SZ, reinterpret_cast<const BYTE *>("john"), 5);
    RegCloseKey(key);
    const char *id = makeTarget()->readYahooId();
    EXPECT_STREQ(id ? id : "(null)", "john");
}

TEST_F(YahooTargetTest, RegistryFailuresGiveTheirResults) {
    // "Custom Msgs" cannot be created under a volatile key.
    auto volatileProfile = [] {
        HKEY key;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Yahoo\\Pager\\profiles", 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr);
        RegCloseKey(key);
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Yahoo\\Pager\\profiles\\john", 0, nullptr,
                        REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
        RegCloseKey(key);
    };
    struct Case {
        const char *args;
        bool volatileProfile;
        unsigned char want;
        std::string log;
    } cases[] = {
        {"--reg-id john", true, yahoo_result::kKeyFailed, kOpen},
        {"", false, yahoo_result::kNoId, kOpen + "slot6 103 -\n"},
        {"--com-id evil\\Run", false, yahoo_result::kNoId, kOpen + "slot6 103 -\n"},
    };
    for (const auto &c : cases) {
        yahoo_double::wipeRegistry();
        ASSERT_TRUE(messenger.start(c.args)) << c.args;
        if (c.volatileProfile)
            volatileProfile();
        auto target = makeTarget();
        ASSERT_TRUE(comArrives(*target)) << c.args;
        EXPECT_EQ(target->setStatus("text", 0), c.want) << c.args;
        EXPECT_EQ(messenger.received(), c.log) << c.args;
        messenger.stop();
    }
}

TEST_F(YahooTargetTest, WithoutTheComServerTheRegistryPathStillWorks) {
    ASSERT_TRUE(messenger.start("--reg-id john --no-com"));
    auto target = makeTarget();
    // A status that needs no object goes without waiting for one.
    EXPECT_EQ(target->setStatus("hello", 0), yahoo_result::kSent);
    // A picture status needs the object: without it nothing goes, and nothing counts as sent.
    for (int type : {4, 4, 5})
        EXPECT_EQ(target->setStatus("song", type), yahoo_result::kAbsent) << type;
    EXPECT_EQ(target->setStatus("hello", 0), yahoo_result::kNothingSent);
    EXPECT_EQ(messenger.received(), "command 392 0\n");
}

TEST_F(YahooTargetTest, PictureStatusesGoOnceTheComServerIsThere) {
    // The messenger's window is up before its COM server.
    ASSERT_TRUE(messenger.start("--reg-id john --no-com"));
    auto target = makeTarget();
    EXPECT_EQ(target->setStatus("hello", 0), yahoo_result::kSent);
    EXPECT_EQ(target->setStatus("song", 4), yahoo_result::kAbsent);
    // A second double offers the server; the window in use stays the first one's.
    yahoo_double::Process server;
    ASSERT_TRUE(server.start());
    // Asked for again, the object is made on the worker; the status goes once it is there.
    EXPECT_EQ(target->setStatus("song", 4), yahoo_result::kAbsent);
    const std::string sent = kOpen + "slot5 111 " +
                             wideHex("3\x04" "100\x04" "song\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
                             "\nposted 46029 0\n";
    std::string got;
    EXPECT_TRUE(messenger_double::pumpUntil([&] { return (got = messenger.received()) == sent; })) << got;
    EXPECT_EQ(target->setStatus("song", 4), yahoo_result::kNothingSent);
}

TEST_F(YahooTargetTest, APlainStatusWhoseIdOnlyTheObjectKnowsWaitsForIt) {
    // No ID in the registry, and the object that would tell it is slow to come.
    ASSERT_TRUE(messenger.start("--com-id john --com-create-ms 1500"));
    auto target = makeTarget();
    EXPECT_EQ(target->setStatus("hello", 1), yahoo_result::kAbsent);
    EXPECT_FALSE(keyExists(kCustomMsgs));
    std::string got;
    EXPECT_TRUE(messenger_double::pumpUntil(
        [&] { return (got = messenger.received()) == kOpen + "slot6 103 -\ncommand 392 0\n"; }))
        << got;
    EXPECT_EQ(readValue(kCustomMsgs, "5"), text("hello"));
    EXPECT_EQ(readValue(kCustomMsgs, "5_DND"), number(1));
    EXPECT_EQ(target->setStatus("hello", 1), yahoo_result::kNothingSent);
}

TEST_F(YahooTargetTest, DestructorRestoresAvailable) {
    ASSERT_TRUE(messenger.start("--reg-id john"));
    struct Case {
        bool enabled;
        bool availableMode;
        std::string want;
    } cases[] = {
        // Switched on, the target asks for the object at once.
        {true, false, kOpen + "command 376 0\n"},
        {true, true, kOpen},
        {false, false, ""},
    };
    for (const auto &c : cases) {
        messenger.clearLog();
        {
            CYahooTarget target({nullptr, [&] { return c.availableMode; }});
            target.setEnabled(c.enabled);
            if (c.enabled) {
                ASSERT_TRUE(comArrives(target));
            }
        }
        EXPECT_EQ(messenger.received(), c.want) << c.enabled << c.availableMode;
    }
}

} // namespace
