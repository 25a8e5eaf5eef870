// Ten thousand status cycles at the shortened test pace, with the player and
// the messengers started, hung and closed under them: the program keeps its
// objects and handles flat, every change reaches every messenger once, in
// order, and the program is still there at the end.
#include "e2e/e2e.h"
#include "e2e/messenger_lines.h"

#include "doubles/googletalk/googletalk_double.h"
#include "doubles/messenger_common/double_process.h"
#include "doubles/msn/msn_double.h"
#include "doubles/ostrevan/ostrevan_double.h"
#include "doubles/skype/skype_double.h"
#include "doubles/winamp/player_double_control.h"
#include "ui/control_ids.h"

#include <array>
#include <cstdio>
#include <functional>
#include <string>

using namespace e2e;
using namespace messenger_lines;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0;
constexpr int kCycles = 10000;
constexpr DWORD kCycleMs = 10;
constexpr DWORD kBudgetMs = 480000; // the test's own bound, inside its CTest time-out
constexpr DWORD kHangMs = 1500;     // longer than a send to a messenger may take
constexpr char kNoPlayer[] = "no player";
constexpr char kPlaying[] = "state 1;length 200000;position 1000;count 1;index 0;";
constexpr char kStatusRequest[] = " 104\n"; // Winamp's playing state: asked once per status cycle

// What the program holds: GDI and USER objects, kernel handles, and its
// windows, which are counted where the object counts are not kept.
struct Holdings {
    DWORD gdi = 0, user = 0, handles = 0, windows = 0;
};

BOOL CALLBACK countChild(HWND, LPARAM n) {
    ++*reinterpret_cast<DWORD *>(n);
    return TRUE;
}

struct OwnWindows {
    DWORD pid;
    DWORD count;
};

BOOL CALLBACK countOwn(HWND window, LPARAM p) {
    auto &own = *reinterpret_cast<OwnWindows *>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == own.pid) {
        ++own.count;
        EnumChildWindows(window, countChild, reinterpret_cast<LPARAM>(&own.count));
    }
    return TRUE;
}

Holdings holdings(const QuorvelApp &app) {
    Holdings h;
    h.gdi = GetGuiResources(app.process(), GR_GDIOBJECTS);
    h.user = GetGuiResources(app.process(), GR_USEROBJECTS);
    GetProcessHandleCount(app.process(), &h.handles);
    OwnWindows own{app.processId(), 0};
    EnumWindows(countOwn, reinterpret_cast<LPARAM>(&own));
    h.windows = own.count;
    return h;
}

std::string describe(const Holdings &h) {
    char text[128];
    std::snprintf(text, sizeof text, "GDI %lu, USER %lu, handles %lu, windows %lu", static_cast<unsigned long>(h.gdi),
                  static_cast<unsigned long>(h.user), static_cast<unsigned long>(h.handles),
                  static_cast<unsigned long>(h.windows));
    return text;
}

size_t occurrences(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The lines of a log that carry a status; Skype's attach talk is left out.
std::string statusLines(const std::string &log, const char *prefix) {
    if (!prefix)
        return log;
    std::string kept;
    for (size_t at = 0; at < log.size();) {
        size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        if (log.compare(at, std::char_traits<char>::length(prefix), prefix) == 0)
            kept.append(log, at, end - at);
        at = end;
    }
    return kept;
}

// A closed player's reader stays until the next one-second tick replaces it,
// and the cycles in between publish its empty fields: the empty status that
// may come right before the no-player one is the player closing, not a loss.
std::string withoutEmptyBeforeNoPlayer(std::string log, const std::function<std::string(const std::string &)> &line) {
    const std::string passing = line("") + line(kNoPlayer);
    for (size_t at; (at = log.find(passing)) != std::string::npos;)
        log.erase(at, line("").size());
    return log;
}

// A messenger double and what its current run has to have received.
struct Messenger {
    const char *name;
    messenger_double::Process process;
    std::function<std::string(const std::string &)> line;
    const char *statusPrefix; // null: every line of its log is a status
    std::string expected;

    std::string received() { return withoutEmptyBeforeNoPlayer(statusLines(process.received(), statusPrefix), line); }
};
} // namespace

class Soak : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        seedSettings();
        writeDword(HKEY_CURRENT_USER, kSettings, "CycleMs", kCycleMs);
        writeDword(HKEY_CURRENT_USER, kSettings, "UseYM", 0);
        writeDword(HKEY_CURRENT_USER, kSettings, "NoPlayerStatusFlag", 1);
        writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", "%mT%");
        writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat2", kNoPlayer);
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        bridgeLog_ = std::string(temp) + "quorvel_soak_ostrevan_" + std::to_string(GetCurrentProcessId()) + ".log";
        DeleteFileA(bridgeLog_.c_str());
        SetEnvironmentVariableA(ostrevan_double::kLogVariable, bridgeLog_.c_str());
    }

    void TearDown() override {
        app.kill();
        for (Messenger *m : messengers())
            m->process.stop();
        winamp.stop();
        DeleteFileA(bridgeLog_.c_str());
        SetEnvironmentVariableA(ostrevan_double::kLogVariable, nullptr);
    }

    std::array<Messenger *, 3> messengers() { return {&talk, &msn, &skype}; }

    bool logHas(const std::string &line) const { return app.logText().find("] " + line + "\r\n") != std::string::npos; }
    size_t logCount(const std::string &line) const { return occurrences(app.logText(), "] " + line + "\r\n"); }

    // Skype announces itself, as it does when it starts; the program attaches.
    bool attachSkype() {
        const size_t before = logCount("Connected to Skype...");
        DWORD_PTR ignored;
        SendMessageTimeoutA(skype.process.window(), skype_double::kMsgAttach, 0x8001,
                            reinterpret_cast<LPARAM>(app.mainWindow()), SMTO_NORMAL, 5000, &ignored);
        return waitFor([&] { return logCount("Connected to Skype...") > before; }, 5000);
    }

    // A new run of a messenger double. MSN Messenger and Google Talk get the
    // status they missed first; Skype keeps its mood text across its own
    // restarts, so it gets only the next change.
    void restart(Messenger &m) {
        check(m);
        m.process.stop();
        ASSERT_TRUE(m.process.start()) << m.name;
        if (&m == &skype) {
            ASSERT_TRUE(attachSkype()) << app.logText();
            m.expected.clear();
        } else {
            m.expected = m.line(current_);
            ASSERT_TRUE(waitFor([&] { return arrived(); })) << missing();
        }
    }

    // The status becomes text: every messenger, the bridge included, gets it once.
    void change(const std::string &text) {
        current_ = text;
        for (Messenger *m : messengers())
            m->expected += m->line(text);
        trillian_ += trillianStatus(text);
    }

    // Whether every messenger has all it should have by now.
    bool arrived() {
        for (Messenger *m : messengers())
            if (m->received().size() < m->expected.size())
                return false;
        return bridgeReceived().size() >= trillian_.size();
    }

    std::string bridgeReceived() {
        return withoutEmptyBeforeNoPlayer(double_log::readShared(bridgeLog_),
                                          [](const std::string &t) { return trillianStatus(t); });
    }

    std::string missing() {
        std::string text;
        for (Messenger *m : messengers())
            text += std::string(m->name) + " has:\n" + m->received() + "wants:\n" + m->expected;
        return text;
    }

    void check(Messenger &m) { EXPECT_EQ(m.received(), m.expected) << m.name << " after status " << current_; }

    // Cycles run since the last call, as the player's log counts them.
    int cyclesSinceLast() {
        const std::string requests = winamp.requests();
        winamp.clearLog();
        return static_cast<int>(occurrences(requests, kStatusRequest));
    }

    QuorvelApp app;
    player_double::Process winamp;
    Messenger talk{"Google Talk", {googletalk_double::kExe, googletalk_double::kMainClass},
                   [](const std::string &t) { return talkStatus(t); }, nullptr, {}};
    Messenger msn{"MSN Messenger", {msn_double::kExe, msn_double::kUiManagerClass},
                  [](const std::string &t) { return msnStatus(t); }, nullptr, {}};
    Messenger skype{"Skype", {skype_double::kExe, skype_double::kWindowClass},
                    [](const std::string &t) { return skypeMood(t); }, "copydata ", {}};
    std::string bridgeLog_;
    std::string trillian_;
    std::string current_;
};

TEST_F(Soak, TenThousandCyclesLeaveNothingBehindAndLoseNoStatus) {
    ASSERT_TRUE(winamp.start(std::string(kPlaying) + "title 0 song start"));
    for (Messenger *m : messengers())
        ASSERT_TRUE(m->process.start()) << m->name;
    startIdle(app);
    ASSERT_TRUE(waitFor([&] { return logHas("Connected to Skype..."); })) << app.logText();
    ASSERT_TRUE(waitFor([&] { return logHas("Winamp session started"); })) << app.logText();
    click(app.control(kStatus, ID_RAD_SETPS));
    change("song start");
    ASSERT_TRUE(waitFor([&] { return arrived(); })) << app.logText();

    const DWORD start = GetTickCount();
    int cycles = cyclesSinceLast();
    Holdings warm;
    int round = 0;
    for (; cycles < kCycles && GetTickCount() - start < kBudgetMs; ++round) {
        const std::string song = "song " + std::to_string(round);
        switch (round % 8) {
        case 1: // a send to a hung messenger times out
            msn.process.hang(kHangMs);
            break;
        case 3:
            talk.process.hang(kHangMs);
            break;
        case 4:
            restart(msn);
            break;
        case 5:
            restart(talk);
            break;
        case 6:
            restart(skype);
            break;
        case 7: // the player stalls, then closes and comes back
            ASSERT_TRUE(winamp.script("hang-ms 150;hang-after 3")); // within its bound
            Sleep(100);
            cycles += cyclesSinceLast();
            winamp.stop();
            change(kNoPlayer);
            ASSERT_TRUE(waitFor([&] { return arrived(); })) << "round " << round << "\n" << app.logText();
            ASSERT_TRUE(winamp.start(kPlaying + ("title 0 " + song)));
            break;
        default:
            break;
        }
        if (round % 8 != 7) {
            ASSERT_TRUE(winamp.script("title 0 " + song));
        }
        change(song);
        ASSERT_TRUE(waitFor([&] { return arrived(); })) << "round " << round << "\n" << missing() << app.logText();
        cycles += cyclesSinceLast();
        if (round == 8) // every kind of round has run once
            warm = holdings(app);
    }
    EXPECT_GE(cycles, kCycles) << "in " << round << " rounds";
    ASSERT_TRUE(app.running());
    Sleep(200); // cycles that change nothing send nothing more
    for (Messenger *m : messengers())
        check(*m);
    EXPECT_EQ(bridgeReceived(), trillian_);

    const Holdings end = holdings(app);
    RecordProperty("warm", describe(warm));
    RecordProperty("end", describe(end));
    std::printf("after warm-up: %s\nat the end:    %s\n%d cycles, %d rounds, %lu ms\n", describe(warm).c_str(),
                describe(end).c_str(), cycles, round, static_cast<unsigned long>(GetTickCount() - start));
    EXPECT_LE(end.gdi, warm.gdi + 8);
    EXPECT_LE(end.user, warm.user + 8);
    EXPECT_LE(end.handles, warm.handles + 16);
    EXPECT_LE(end.windows, warm.windows + 2);
    EXPECT_EQ(app.exitProgram(), 0);
}
