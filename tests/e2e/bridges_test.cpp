// The three optional libraries hanging at once, each through its stand-in:
// Quorvel keeps answering, a cycle costs at most their bounds once, a hung
// library is skipped until its call comes back, and Exit ends the program.
#include "e2e/e2e.h"
#include "e2e/messenger_lines.h"

#include "doubles/double_log.h"
#include "doubles/double_process.h"
#include "doubles/messenger_common/double_process.h"
#include "doubles/msn/msn_double.h"
#include "doubles/ostrevan/ostrevan_double.h"
#include "doubles/tarnwick/tarnwick_double.h"
#include "doubles/titleplayer/titleplayer_control.h"
#include "doubles/velunta/velunta_double.h"
#include "messengers/trillian_target.h"
#include "players/media_bridge_win.h"
#include "status/web_status_win.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <fstream>
#include <string>
#include <thread>

using namespace e2e;
using messenger_lines::trillianStatus;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0;
constexpr UINT_PTR kFloodTimer = 3;
constexpr int kWmpId = 5;
// One field of the media bridge, the Trillian bridge and the web status plug-in.
constexpr DWORD kBoundsMs = media_bridge::kFieldMs + trillian::kBridgeCallMs + web_status::kCallMs;
constexpr DWORD kSlackMs = 400; // thread hand-overs and a busy machine
constexpr DWORD kAnswerMs = 1000;
const char *const kInstalled[] = {"Tarnwick.dll", "Velunta.dll"}; // Ostrevan is installed for every test

std::string velunta(const std::string &text) {
    return "updateStatus 0 " + double_log::hex(text) + "\n";
}
} // namespace

class Bridges : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        seedSettings();
        for (const char *m : {"UseGT", "UseSkype", "UseYM"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        for (const char *m : {"UseMSN", "UseTrillian", "Plugin00", "PlayerAutoDet"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 1);
        for (const char *dll : kInstalled)
            ASSERT_TRUE(CopyFileA((std::string(QUORVEL_DOUBLES_DIR "\\") + dll).c_str(),
                                  (std::string(QUORVEL_DIST_DIR "\\") + dll).c_str(), FALSE));
        const struct {
            const char *variable;
            const std::string &path;
        } files[] = {{ostrevan_double::kLogVariable, ostrevanLog_},  {ostrevan_double::kHangVariable, ostrevanHang_},
                     {tarnwick_double::kLogVariable, tarnwickLog_},  {tarnwick_double::kHangVariable, tarnwickHang_},
                     {tarnwick_double::kDataVariable, tarnwickData_}, {velunta_double::kLogVariable, veluntaLog_},
                     {velunta_double::kHangVariable, veluntaHang_}};
        for (const auto &f : files) {
            DeleteFileA(f.path.c_str());
            SetEnvironmentVariableA(f.variable, f.path.c_str());
        }
        std::ofstream(tarnwickData_, std::ios::binary) << "3:45\r\n1:01\r\n\r\n80%\r\nArtist - Song\r\n";
    }

    void TearDown() override {
        app.kill();
        msn.stop();
        player.stop();
        for (const std::string *path : {&ostrevanHang_, &tarnwickHang_, &veluntaHang_, &ostrevanLog_, &tarnwickLog_,
                                        &tarnwickData_, &veluntaLog_})
            DeleteFileA(path->c_str());
        for (const char *variable :
             {ostrevan_double::kLogVariable, ostrevan_double::kHangVariable, tarnwick_double::kLogVariable,
              tarnwick_double::kHangVariable, tarnwick_double::kDataVariable, velunta_double::kLogVariable,
              velunta_double::kHangVariable})
            SetEnvironmentVariableA(variable, nullptr);
        for (const char *dll : kInstalled)
            DeleteFileA((std::string(QUORVEL_DIST_DIR "\\") + dll).c_str());
    }

    // While the markers exist, every call into the three libraries hangs.
    bool hang(bool on) {
        for (const std::string *marker : {&ostrevanHang_, &tarnwickHang_, &veluntaHang_}) {
            if (!on) {
                DeleteFileA(marker->c_str());
                continue;
            }
            HANDLE file = CreateFileA(marker->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                return false;
            CloseHandle(file);
        }
        return true;
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // One cycle on tmpl, sent from the calling thread; its length in ms, or
    // kBlocked when it did not come back.
    static constexpr DWORD kBlocked = 0xFFFFFFFF;
    DWORD publishOnce(const std::string &tmpl) {
        DWORD_PTR ignored = 0;
        const auto send = [&](HWND to, UINT msg, WPARAM wParam, LPARAM lParam) {
            return SendMessageTimeoutA(to, msg, wParam, lParam, SMTO_NORMAL, 10000, &ignored) != 0;
        };
        if (!send(app.mainWindow(), WM_TIMER, kFloodTimer, 0) ||
            !send(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tmpl.c_str())))
            return kBlocked;
        const DWORD start = GetTickCount();
        if (!send(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(status(ID_CMB_YICON))))
            return kBlocked;
        return GetTickCount() - start;
    }

    void clearLogs() {
        for (const std::string *log : {&ostrevanLog_, &veluntaLog_, &tarnwickLog_})
            DeleteFileA(log->c_str());
    }

    // The Trillian bridge's and the web status plug-in's calls; the media
    // bridge's, which the live preview makes too, apart.
    std::string calls() const {
        return double_log::readShared(ostrevanLog_) + "|" + double_log::readShared(veluntaLog_);
    }
    std::string mediaCalls() const { return double_log::readShared(tarnwickLog_); }

    QuorvelApp app;
    messenger_double::Process msn{msn_double::kExe, msn_double::kUiManagerClass};
    titleplayer::Process player;
    const std::string ostrevanLog_ = double_process::tempLogPath("bridges_ostrevan");
    const std::string ostrevanHang_ = double_process::tempLogPath("bridges_ostrevan_hang");
    const std::string tarnwickLog_ = double_process::tempLogPath("bridges_tarnwick");
    const std::string tarnwickHang_ = double_process::tempLogPath("bridges_tarnwick_hang");
    const std::string tarnwickData_ = double_process::tempLogPath("bridges_tarnwick_data");
    const std::string veluntaLog_ = double_process::tempLogPath("bridges_velunta");
    const std::string veluntaHang_ = double_process::tempLogPath("bridges_velunta_hang");
};

TEST_F(Bridges, WhileAllThreeHangTheProgramAnswersSkipsThemAndExits) {
    ASSERT_TRUE(msn.start());
    ASSERT_TRUE(player.start("WMPlayerApp", "Windows Media Player"));
    startIdle(app);
    ASSERT_TRUE(waitFor([&] { return comboSelection(status(ID_CMB_PLAYER)) == kWmpId; }, 5000)) << app.logText();
    ASSERT_NE(publishOnce("%mT% / one"), kBlocked);
    EXPECT_EQ(calls(), trillianStatus("Artist - Song / one") + "|" + velunta("Artist - Song / one"));
    EXPECT_NE(mediaCalls().find("GetMediaInfo 4\n"), std::string::npos);
    clearLogs();

    // The first hung cycle waits out each library once, and meanwhile the
    // window thread takes up a sent and a posted message as soon as it is free.
    ASSERT_TRUE(hang(true));
    DWORD cycleMs = kBlocked;
    std::thread cycle([&] { cycleMs = publishOnce("%mT% / two"); });
    EXPECT_TRUE(waitFor([&] { return calls() != "|" || !mediaCalls().empty(); }, 2000)); // inside a library's call now
    HWND noPlayer = status(ID_CHK_NOPLAYER);
    const bool wasChecked = isChecked(noPlayer);
    const DWORD start = GetTickCount();
    PostMessageA(noPlayer, BM_SETCHECK, wasChecked ? BST_UNCHECKED : BST_CHECKED, 0);
    DWORD_PTR ignored = 0;
    EXPECT_NE(SendMessageTimeoutA(app.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &ignored), 0u);
    const DWORD sentMs = GetTickCount() - start;
    EXPECT_TRUE(waitFor([&] { return isChecked(noPlayer) != wasChecked; }, kAnswerMs));
    const DWORD postedMs = GetTickCount() - start;
    cycle.join();
    EXPECT_LT(sentMs, kAnswerMs);
    EXPECT_LT(postedMs, kAnswerMs);
    EXPECT_LT(cycleMs, kBoundsMs + kSlackMs);
    // Each was reached once and holds its call; the player field and Trillian count as not answered.
    const std::string held = trillianStatus(" / two") + "|" + velunta(" / two");
    EXPECT_EQ(calls(), held);
    const std::string mediaHeld = mediaCalls(); // the first field asked, by the cycle or the preview
    EXPECT_EQ(mediaHeld.rfind("GetMediaInfo ", 0), 0u) << mediaHeld;
    EXPECT_EQ(mediaHeld.find('\n'), mediaHeld.size() - 1) << mediaHeld;
    EXPECT_NE(msn.received().find(messenger_lines::msnStatus(" / two")), std::string::npos);

    // While their calls are out, the libraries count as absent: nothing waits, nothing queues.
    cycleMs = publishOnce("%mT% / three");
    EXPECT_LT(cycleMs, kSlackMs);
    EXPECT_NE(msn.received().find(messenger_lines::msnStatus(" / three")), std::string::npos);
    EXPECT_EQ(calls(), held);
    EXPECT_EQ(mediaCalls(), mediaHeld);

    // Back once their calls are: the next cycle reaches each again.
    ASSERT_TRUE(hang(false));
    Sleep(300);
    clearLogs();
    EXPECT_LT(publishOnce("%mT% / four"), kBoundsMs + kSlackMs);
    EXPECT_EQ(calls(), trillianStatus("Artist - Song / four") + "|" + velunta("Artist - Song / four"));

    // Exit during a hang ends the program normally: settings saved, Trillian's
    // "Available" not waited for.
    clearLogs();
    ASSERT_TRUE(hang(true));
    EXPECT_LT(publishOnce("%mT% / five"), kBoundsMs + kSlackMs);
    EXPECT_EQ(app.exitProgram(), 0);
    std::string saved;
    EXPECT_TRUE(readString(HKEY_CURRENT_USER, kSettings, "MediaFormat", saved));
    EXPECT_EQ(saved, "%mT% / five");
    EXPECT_EQ(calls(), trillianStatus(" / five") + "|" + velunta(" / five"));
}
