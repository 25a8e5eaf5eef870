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
#include "doubles/velunta/velunta_double.h"
#include "doubles/winamp/player_double_control.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "robot/conversation.h"
#include "robot/conversation_reads_win.h"
#include "ui/control_ids.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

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

// The handles a process holds, from the system's handle table: Wine answers
// GetProcessHandleCount of another process with 0, but lists its handles.
DWORD handlesFromTable(DWORD pid) {
    struct Entry {
        USHORT pid, backTrace;
        UCHAR type, attributes;
        USHORT value;
        void *object;
        ULONG access;
    };
    struct Table {
        ULONG count;
        Entry first[1];
    };
    using Query = LONG(WINAPI *)(ULONG, void *, ULONG, ULONG *);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    constexpr ULONG kHandleInformation = 16;
    constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
    std::string buffer(1 << 16, '\0');
    for (int tries = 0; query && tries < 8; ++tries) {
        ULONG needed = 0;
        const LONG status = query(kHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kLengthMismatch) {
            buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status < 0)
            return 0;
        ULONG count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        const size_t first = offsetof(Table, first);
        count = std::min<ULONG>(count, static_cast<ULONG>((buffer.size() - first) / sizeof(Entry)));
        DWORD own = 0;
        for (ULONG i = 0; i < count; ++i) {
            Entry e;
            std::memcpy(&e, buffer.data() + first + i * sizeof(Entry), sizeof e);
            own += e.pid == static_cast<USHORT>(pid);
        }
        return own;
    }
    return 0;
}

Holdings holdings(const QuorvelApp &app) {
    Holdings h;
    h.gdi = GetGuiResources(app.process(), GR_GDIOBJECTS);
    h.user = GetGuiResources(app.process(), GR_USEROBJECTS);
    if (!GetProcessHandleCount(app.process(), &h.handles) || h.handles == 0)
        h.handles = handlesFromTable(app.processId());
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
        yahoo.stop();
        yahoo_double::wipeRegistry();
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
    yahoo_double::Process yahoo;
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

namespace {
constexpr DWORD kTourHangMs = 2500;  // longer than any bound a hung peer may cost
constexpr DWORD kAnswerMs = 1000;    // the longest the window thread may leave a message waiting
constexpr DWORD kProbeEveryMs = 100;

// The tour's length: QUORVEL_SOAK_MINUTES (one minute unless asked for more).
DWORD tourMs() {
    const char *minutes = std::getenv("QUORVEL_SOAK_MINUTES");
    const long n = minutes ? std::strtol(minutes, nullptr, 10) : 0;
    return static_cast<DWORD>(std::clamp(n, 1L, 24L * 60L)) * 60000u;
}

// Asks the window thread, again and again, to take a sent message and a posted
// one, and keeps the longest each waited.
class AnswerProbe {
public:
    AnswerProbe(HWND window, HWND box) : window_(window), box_(box), thread_([this] { run(); }) {}
    ~AnswerProbe() { stop(); }
    void stop() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    DWORD worstSent() const { return worstSent_; }
    DWORD worstPosted() const { return worstPosted_; }
    // The longest waits since the last call, as "sent/posted ms".
    std::string sinceLast() {
        return std::to_string(roundSent_.exchange(0)) + "/" + std::to_string(roundPosted_.exchange(0)) + " ms";
    }
    unsigned probes() const { return probes_; }

private:
    void run() {
        while (!done_) {
            DWORD start = GetTickCount();
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
            keepWorst(worstSent_, roundSent_, GetTickCount() - start);
            // BM_SETCHECK sets no setting: only the box shows it, once the
            // window thread has taken it from its queue.
            const bool was = isChecked(box_);
            start = GetTickCount();
            PostMessageA(box_, BM_SETCHECK, was ? BST_UNCHECKED : BST_CHECKED, 0);
            waitFor([&] { return isChecked(box_) != was; }, 30000);
            keepWorst(worstPosted_, roundPosted_, GetTickCount() - start);
            ++probes_;
            Sleep(kProbeEveryMs);
        }
    }

    static void keepWorst(std::atomic<DWORD> &worst, std::atomic<DWORD> &round, DWORD ms) {
        worst = std::max<DWORD>(worst, ms);
        round = std::max<DWORD>(round, ms);
    }

    HWND window_, box_;
    std::atomic<bool> done_{false};
    std::atomic<DWORD> worstSent_{0}, worstPosted_{0}, roundSent_{0}, roundPosted_{0};
    std::atomic<unsigned> probes_{0};
    std::thread thread_;
};

bool endsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Yahoo! Messenger: the picture status of a "/m " template, through its COM object.
std::string yahooMusic(const std::string &text) {
    return "slot5 111 " + double_log::wideHex("3\x04" "100\x04" + text + "\x04" "0\x04" "2\x04" "1\x04\x03\x02") + "\n";
}

constexpr char kDader[] = "Software\\Quorvel\\Dader";
constexpr char kSender[] = "Ann (ann) - Instant Message";
// The robot's reads of a conversation: the document calls that hang in turn.
constexpr const char *kDocumentCalls[] = {"script", "document", "body", "innertext"};
} // namespace

// Every peer in turn hangs and recovers under the running status cycle: the
// three messengers, the player, the Trillian bridge with the web status
// plug-in, a conversation the robot reads, and Yahoo! Messenger's COM server.
// The window thread answers every sent and posted message within a second
// throughout, each recovered peer gets the latest status, the robot answers
// again, and the program's objects and handles stay flat.
TEST_F(Soak, EveryPeerHangsAndRecoversInTurnWhileTheWindowKeepsAnswering) {
    writeDword(HKEY_CURRENT_USER, kSettings, "CycleMs", 300);
    writeDword(HKEY_CURRENT_USER, kSettings, "Plugin00", 1);
    writeDword(HKEY_CURRENT_USER, kSettings, "UseYM", 1);
    writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat", "/m %mT%"); // Yahoo! gets it through COM
    writeDword(HKEY_CURRENT_USER, kSettings, "DaderAutoStart", 1);
    writeString(HKEY_CURRENT_USER, kSettings, "DaderAnswerPace", "0"); // the one sender, answered every round
    writeDword(HKEY_CURRENT_USER, kDader, "", 1); // the general rule
    writeString(HKEY_CURRENT_USER, kDader, "Answer", "hello");
    writeString(HKEY_CURRENT_USER, kDader, "AnswerBuzz", "");
    writeString(HKEY_CURRENT_USER, kDader, "AnswerTarget", "");
    yahoo_double::wipeRegistry();
    ASSERT_TRUE(yahoo_double::registerProxy());
    struct Files { // the web status plug-in installed, the hang markers and its log; all gone afterwards
        QuorvelApp &app;
        std::string velunta = std::string(QUORVEL_DIST_DIR) + "\\Velunta.dll";
        std::string ostrevanHang = double_process::tempLogPath("soak_ostrevan_hang");
        std::string veluntaHang = double_process::tempLogPath("soak_velunta_hang");
        std::string veluntaLog = double_process::tempLogPath("soak_velunta");
        explicit Files(QuorvelApp &a) : app(a) {
            for (const std::string *path : {&ostrevanHang, &veluntaHang, &veluntaLog})
                DeleteFileA(path->c_str());
            SetEnvironmentVariableA(ostrevan_double::kHangVariable, ostrevanHang.c_str());
            SetEnvironmentVariableA(velunta_double::kHangVariable, veluntaHang.c_str());
            SetEnvironmentVariableA(velunta_double::kLogVariable, veluntaLog.c_str());
        }
        ~Files() {
            app.kill(); // a library still loaded cannot be deleted
            for (const char *variable :
                 {ostrevan_double::kHangVariable, velunta_double::kHangVariable, velunta_double::kLogVariable})
                SetEnvironmentVariableA(variable, nullptr);
            for (const std::string *path : {&ostrevanHang, &veluntaHang, &veluntaLog, &velunta})
                DeleteFileA(path->c_str());
        }
    } files{app};
    ASSERT_TRUE(CopyFileA(QUORVEL_DOUBLES_DIR "\\Velunta.dll", files.velunta.c_str(), FALSE));
    const std::string &ostrevanHang = files.ostrevanHang, &veluntaHang = files.veluntaHang,
                      &veluntaLog = files.veluntaLog;
    const auto bridges = [&](bool hung) {
        for (const std::string *marker : {&ostrevanHang, &veluntaHang}) {
            if (hung)
                CloseHandle(CreateFileA(marker->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            else
                DeleteFileA(marker->c_str());
        }
    };

    ASSERT_TRUE(winamp.start(std::string(kPlaying) + "title 0 tour start"));
    for (Messenger *m : messengers())
        ASSERT_TRUE(m->process.start()) << m->name;
    ASSERT_TRUE(yahoo.start("--reg-id me"));
    startIdle(app);
    ASSERT_TRUE(waitFor([&] { return logHas("Connected to Skype..."); })) << app.logText();
    ASSERT_TRUE(waitFor([&] { return logHas("Winamp session started"); })) << app.logText();
    click(app.control(kStatus, ID_RAD_SETPS));

    // Every peer has the latest status, whatever came between.
    const auto caughtUp = [&](const std::string &song) {
        for (Messenger *m : messengers())
            if (!endsWith(statusLines(m->process.received(), m->statusPrefix), m->line(song)))
                return false;
        return endsWith(double_log::readShared(bridgeLog_), trillianStatus(song)) &&
               endsWith(double_log::readShared(veluntaLog), "updateStatus 4 " + double_log::hex(song) + "\n") &&
               endsWith(statusLines(yahoo.received(), "slot5 "), yahooMusic(song));
    };
    const auto yahooHas = [&](const std::string &song) {
        return "Yahoo! Messenger has:\n" + statusLines(yahoo.received(), "slot") + "wants:\n" + yahooMusic(song);
    };
    ASSERT_TRUE(waitFor([&] { return caughtUp("tour start"); }, 20000)) << missing() << yahooHas("tour start");

    // What conversation n received, one event a line.
    const auto events = [&](int n) {
        const std::string prefix = "conversation " + std::to_string(n) + " ";
        const std::string lines = statusLines(yahoo.received(), prefix.c_str());
        std::string out;
        for (size_t at = 0, end; at < lines.size(); at = end) {
            end = lines.find('\n', at) + 1;
            out.append(lines, at + prefix.size(), end - at - prefix.size());
        }
        return out;
    };
    const std::string answered = "settext " + double_log::hex("hello") + "\nclick\nnote " +
                                 double_log::hex(ANSWERED_NOTE) + "\n";

    AnswerProbe probe(app.mainWindow(), app.control(kStatus, ID_CHK_NOPLAYER));
    const DWORD start = GetTickCount(), length = tourMs();
    Holdings warm;
    int round = 0;
    constexpr int kKinds = 7;
    for (; GetTickCount() - start < length || round % kKinds != 0; ++round) {
        const std::string song = "tour " + std::to_string(round);
        const int tour = round / kKinds;
        const bool firstWay = tour % 2 == 0; // a peer with two ways to hang takes them tour by tour
        const char *call = kDocumentCalls[(tour / 2) % 4]; // each in both ways in turn
        const char *peer = "";
        int conversation = 0; // the one whose read hangs
        std::string hanging;  // what it received until then
        size_t opens = 0;     // Yahoo! objects made before the sign-in
        switch (round % kKinds) {
        case 0:
            peer = "MSN Messenger";
            msn.process.hang(kTourHangMs);
            break;
        case 1:
            peer = "Google Talk";
            talk.process.hang(kTourHangMs);
            break;
        case 2:
            peer = "Skype";
            skype.process.hang(kTourHangMs);
            break;
        case 3:
            peer = "Winamp";
            ASSERT_TRUE(winamp.script("hang-ms " + std::to_string(kTourHangMs) + ";hang-after 0"));
            break;
        case 4:
            peer = "the bridges";
            bridges(true);
            break;
        case 5: // the robot's read of a new conversation stops in one of its document calls
            peer = "a conversation";
            conversation = yahoo.openConversation(kSender, "ann: hi", std::string("hang-") + call);
            ASSERT_NE(conversation, 0);
            hanging = "getobject\nhang " + std::string(call) + "\n";
            EXPECT_TRUE(waitFor([&] { return events(conversation) == hanging; })) << events(conversation);
            break;
        case 6:
            if (firstWay) { // calls on the object come back only after the hang
                peer = "Yahoo! Messenger's COM server";
                yahoo.stallCom(kTourHangMs);
                break;
            }
            // Signed in again, the messenger gets a new object, which is slow to come.
            peer = "Yahoo! Messenger's new object";
            opens = occurrences(yahoo.received(), "slot3 ");
            yahoo.setSignedOut(true);
            Sleep(1000); // a few cycles find it signed out
            yahoo.stallCom(kTourHangMs);
            yahoo.setSignedOut(false);
            break;
        }
        Sleep(100);
        ASSERT_TRUE(winamp.script("title 0 " + song));
        Sleep(kTourHangMs);
        bridges(false);
        // Back within the read's deadline, the hung conversation is answered.
        if (conversation && firstWay)
            yahoo.recoverConversation(conversation);
        ASSERT_TRUE(app.running()) << "round " << round << ", " << peer;
        EXPECT_TRUE(waitFor([&] { return caughtUp(song); }, 15000))
            << "round " << round << ", after " << peer << " hung\n" << missing() << yahooHas(song) << app.logText();
        if (opens) {
            EXPECT_EQ(occurrences(yahoo.received(), "slot3 "), opens + 1) << "round " << round;
        }
        if (conversation && firstWay) {
            EXPECT_TRUE(waitFor([&] { return events(conversation) == hanging + answered; }))
                << "round " << round << "\n" << events(conversation);
            yahoo.vanish(conversation);
        } else if (conversation) {
            // Past the deadline it is given up and the next one answered; once
            // the call comes back, the next after it is answered too.
            const int next = yahoo.openConversation(kSender, "ann: hi");
            EXPECT_TRUE(waitFor([&] { return events(next) == "getobject\n" + answered; },
                                CONVERSATION_READ_DEADLINE_MS + 8000))
                << "round " << round << "\n" << events(next);
            yahoo.recoverConversation(conversation);
            const int after = yahoo.openConversation(kSender, "ann: hi again");
            EXPECT_TRUE(waitFor([&] { return events(after) == "getobject\n" + answered; }))
                << "round " << round << "\n" << events(after);
            EXPECT_EQ(events(conversation), hanging) << "round " << round;
            for (int n : {conversation, next, after})
                yahoo.vanish(n);
        }
        std::printf("round %d, %s hung: worst sent/posted %s\n", round, peer, probe.sinceLast().c_str());
        if (round == 2 * kKinds - 1) // every peer has hung twice
            warm = holdings(app);
    }
    probe.stop();
    const Holdings end = holdings(app);
    std::printf("%d rounds in %lu ms, %u probes: worst sent %lu ms, worst posted %lu ms\n"
                "after warm-up: %s\nat the end:    %s\n",
                round, static_cast<unsigned long>(GetTickCount() - start), probe.probes(),
                static_cast<unsigned long>(probe.worstSent()), static_cast<unsigned long>(probe.worstPosted()),
                describe(warm).c_str(), describe(end).c_str());
    RecordProperty("worst_sent_ms", static_cast<int>(probe.worstSent()));
    RecordProperty("worst_posted_ms", static_cast<int>(probe.worstPosted()));
    EXPECT_LT(probe.worstSent(), kAnswerMs);
    EXPECT_LT(probe.worstPosted(), kAnswerMs);
    EXPECT_LE(end.gdi, warm.gdi + 8);
    EXPECT_LE(end.user, warm.user + 8);
    EXPECT_LE(end.handles, warm.handles + 16);
    EXPECT_LE(end.windows, warm.windows + 2);
    EXPECT_EQ(app.exitProgram(), 0);
}
