// Whatever the messengers do, the window thread keeps answering: a Google
// Talk whose thread stops once its window is moved, a window that never
// answers Skype's discover while another program keeps announcing Skype, and
// a Yahoo! Messenger whose COM object is slow to come or never comes.
#include "e2e/e2e.h"
#include "e2e/window_answers.h"

#include "doubles/googletalk/googletalk_double.h"
#include "doubles/messenger_common/double_process.h"
#include "doubles/skype/skype_double.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "ui/control_ids.h"

#include <string>

using namespace e2e;
using double_log::wideHex;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
const std::string kOpen = "slot3 {00000000-0000-0000-0000-000000000000}\n";
constexpr int kStatus = 0;
constexpr DWORD kNeverMs = 600000;

} // namespace

class Responsiveness : public E2E {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
        for (const char *m : {"UseMSN", "UseTrillian"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
    }

    void TearDown() override {
        app.kill();
        for (messenger_double::Process *p : {&talk, &deaf, &announcer})
            p->stop(0); // hung for good
        yahoo.stop();
        yahoo_double::wipeRegistry();
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // Publishes once, as a touch of the Yahoo icon list does; posted, so a
    // program that hangs cannot hold the test.
    void publishOnce(const std::string &tmpl) {
        SendMessageA(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tmpl.c_str()));
        PostMessageA(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(status(ID_CMB_YICON)));
    }

    QuorvelApp app;
    yahoo_double::Process yahoo;
    messenger_double::Process talk{googletalk_double::kExe, googletalk_double::kMainClass};
    messenger_double::Process deaf{skype_double::kExe, skype_double::kWindowClass};
    messenger_double::Process announcer{skype_double::kExe, skype_double::kWindowClass};
};

TEST_F(Responsiveness, HungMessengersLeaveTheWindowAnsweringAndExitWorking) {
    ASSERT_TRUE(yahoo.start("--reg-id john --com-create-ms " + std::to_string(kNeverMs)));
    ASSERT_TRUE(talk.start("--hidden --hang-on-move")); // the first find shows it
    ASSERT_TRUE(announcer.start("--silent"));
    ASSERT_TRUE(deaf.start("--hang-on-discover"));
    startIdle(app);
    EXPECT_TRUE(answers(app));

    // Publishing moves Google Talk's window, which stops its thread for good.
    setText(status(ID_CMB_STATUS), "still here");
    PostMessageA(status(ID_RAD_SETPS), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitFor([&] { return IsHungAppWindow(talk.window()); })) << "Google Talk hangs";
    EXPECT_TRUE(waitFor([&] { return IsHungAppWindow(deaf.window()); })) << "the window hangs in the discover";
    EXPECT_TRUE(waitFor([&] { return yahoo.received() == "command 392 0\n"; })) << yahoo.received();

    // Cycles go on, and another program announces Skype again and again.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 4000) {
        DWORD_PTR ignored;
        SendMessageTimeoutA(announcer.window(), skype_double::kMsgAttach, 0x8001,
                            reinterpret_cast<LPARAM>(app.mainWindow()), SMTO_NORMAL, 5000, &ignored);
        EXPECT_TRUE(answers(app));
        Sleep(300);
    }
    // One discover at the start, and the announcements set off at most one each three seconds.
    const size_t discovers = count(announcer.received(), "discover\n");
    EXPECT_GE(discovers, 2u);
    EXPECT_LE(discovers, 3u);

    EXPECT_EQ(app.exitProgram(), 0);
}

TEST_F(Responsiveness, AYahooObjectSlowToComeHoldsOnlyThePictureStatus) {
    for (const char *m : {"UseGT", "UseSkype"})
        writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
    // Long enough to outlast even a slow start.
    ASSERT_TRUE(yahoo.start("--reg-id john --com-create-ms 12000"));
    startIdle(app);

    // A status that needs no COM object goes before the object is there.
    publishOnce("plain");
    EXPECT_TRUE(waitFor([&] { return yahoo.received() == "command 392 0\n"; }, 3000)) << yahoo.received();
    EXPECT_TRUE(answers(app));

    // A picture status waits for the object, and goes once it came, with no cycle to send it.
    publishOnce("/m song");
    EXPECT_TRUE(answers(app));
    EXPECT_EQ(yahoo.received(), "command 392 0\n");
    const std::string picture = "command 392 0\n" + kOpen + "slot5 111 " +
                                wideHex("3\x04" "100\x04" "song\x04" "0\x04" "2\x04" "1\x04\x03\x02") +
                                "\nposted 46029 0\n";
    EXPECT_TRUE(waitFor([&] { return yahoo.received() == picture; })) << yahoo.received();
}
