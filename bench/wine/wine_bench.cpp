// Process costs of quorvel.exe under Wine, each beside a minimal Win32
// window program with a one-second timer measured in the same run: start to
// a visible main window, idle CPU and private memory in a row per cause, and
// publishing to all five messenger doubles every cycle.
// Wine reports neither the CPU nor the private memory of another process, nor
// the share of its own server that a program's calls cost, so all of those
// come from Linux's /proc (Wine's Z: drive): each program's own Linux process
// (Wine runs every Windows process as one) and this prefix's wineserver, over
// the same window of time.
// QUORVEL_BENCH_IDLE_SECONDS (60) sets each idle window, QUORVEL_BENCH_IDLE_RUNS
// (3) how many windows of each row the medians are taken over, and
// QUORVEL_BENCH_STARTS (7) how many starts of each the start median is over;
// QUORVEL_BENCH_ROWS, a list of row numbers (1 is the first Quorvel row), runs
// only those rows beside the minimal program.
#include "doubles/googletalk/googletalk_double.h"
#include "doubles/messenger_common/double_process.h"
#include "doubles/msn/msn_double.h"
#include "doubles/ostrevan/ostrevan_double.h"
#include "doubles/skype/skype_double.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "app/frame.h"
#include "base/setting_names.h"
#include "e2e/driver.h"
#include "program_folder.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr UINT_PTR kFloodTimer = 3;
constexpr DWORD kCycleMs = 1500; // the status cycle's timer
constexpr int kCycles = 1000;
constexpr DWORD kSettleMs = 6000; // past the start-up work and the page-enable timer's one tick
constexpr char kMinimalClass[] = "QuorvelMinimalWindow";
constexpr int kOptionsTab = 2;

std::string readUnixFile(const std::string &path) {
    std::string text;
    HANDLE file = CreateFileA(("Z:" + path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buf[4096];
    DWORD got = 0;
    while (text.size() < 1 << 20 && ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0)
        text.append(buf, got);
    CloseHandle(file);
    return text;
}

// Whether a NUL-separated /proc list (cmdline, environ) holds the entry whole.
bool holdsEntry(const std::string &list, const std::string &entry) {
    return ('\0' + list).find('\0' + entry + '\0') != std::string::npos;
}

// Field n of a /proc/<pid>/stat line (the 1st is the pid), from after the
// command name, which may hold spaces; 0 when the line is shorter.
double statField(const std::string &stat, int n) {
    const size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos)
        return 0;
    const char *p = stat.c_str() + afterName + 1;
    for (int field = 3; *p; ++field) {
        while (*p == ' ')
            ++p;
        if (field == n)
            return std::strtod(p, nullptr);
        while (*p && *p != ' ')
            ++p;
    }
    return 0;
}

// The Linux process of this prefix (its environment holds the entry) whose
// command line mentions the text, the last started of them (one that has
// ended but was not yet reaped does not count); 0 when there is none.
long unixPid(const std::string &text, const std::string &environmentEntry) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    long pid = 0;
    double newest = -1;
    do {
        const long n = std::strtol(found.cFileName, nullptr, 10);
        if (n <= 0)
            continue;
        const std::string dir = "/proc/" + std::to_string(n) + "/";
        if (readUnixFile(dir + "cmdline").find(text) == std::string::npos ||
            !holdsEntry(readUnixFile(dir + "environ"), environmentEntry))
            continue;
        const std::string stat = readUnixFile(dir + "stat");
        const size_t afterName = stat.rfind(')');
        if (afterName == std::string::npos || stat.compare(afterName, 3, ") Z") == 0)
            continue;
        const double started = statField(stat, 22);
        if (started > newest) {
            newest = started;
            pid = n;
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return pid;
}

std::string prefixEntry() {
    char prefix[MAX_PATH] = "";
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    return std::string("WINEPREFIX=") + prefix;
}

// User and system time of a Linux process and all its threads, in
// milliseconds (the kernel counts ticks of 10 ms); -1 when it cannot be read.
double unixCpuMs(long pid) {
    const std::string stat = pid > 0 ? readUnixFile("/proc/" + std::to_string(pid) + "/stat") : std::string();
    if (stat.rfind(')') == std::string::npos)
        return -1;
    return (statField(stat, 14) + statField(stat, 15)) * 10.0; // utime and stime
}

double statusField(long pid, const char *name) {
    const std::string status = readUnixFile("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find(name);
    return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + std::strlen(name), nullptr);
}

struct Found {
    DWORD pid;
    const char *windowClass;
    HWND window;
};

// The program's main window once it is visible; its tooltips and other
// windows do not count.
BOOL CALLBACK findVisible(HWND window, LPARAM lParam) {
    auto *found = reinterpret_cast<Found *>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != found->pid || !IsWindowVisible(window) || e2e::className(window) != found->windowClass)
        return TRUE;
    found->window = window;
    return FALSE;
}

struct Run {
    PROCESS_INFORMATION pi = {};
    HWND window = nullptr;
    double startMs = 0;
};

// Starts the program and times it to its visible main window.
bool startAndWait(const std::string &commandLine, const char *windowClass, Run &run) {
    std::string command = commandLine;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    LARGE_INTEGER frequency, begin, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, QUORVEL_DIST_DIR, &si, &run.pi))
        return false;
    // Polled more finely than the tests' waits, which would round each start up by up to 50 ms.
    Found found{run.pi.dwProcessId, windowClass, nullptr};
    bool shown = false;
    for (const DWORD begun = GetTickCount(); !shown && GetTickCount() - begun < 30000;) {
        EnumWindows(findVisible, reinterpret_cast<LPARAM>(&found));
        shown = found.window != nullptr;
        if (!shown)
            Sleep(5);
    }
    QueryPerformanceCounter(&now);
    run.window = found.window;
    run.startMs = static_cast<double>(now.QuadPart - begin.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    return shown;
}

// Reports a program that does not show its window.
bool startProgram(const std::string &commandLine, const char *windowClass, Run &run) {
    const bool shown = startAndWait(commandLine, windowClass, run);
    if (!shown)
        std::printf("%s showed no window\n", commandLine.c_str());
    return shown;
}

// Ends the program as a user does: Quorvel through its Exit command (its
// close box only hides it in the tray), the minimal program through its close
// box. One that does not end is killed, and the tray icon it leaves behind
// removed, so that the next run starts from the same state.
void closeProgram(Run &run, bool quorvel) {
    if (!run.pi.hProcess)
        return;
    if (run.window)
        PostMessageA(run.window, quorvel ? WM_COMMAND : WM_CLOSE, quorvel ? ID_MNU_EXIT : 0, 0);
    if (WaitForSingleObject(run.pi.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(run.pi.hProcess, 1);
        WaitForSingleObject(run.pi.hProcess, 5000);
        NOTIFYICONDATAA nid = {};
        nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
        nid.hWnd = run.window;
        Shell_NotifyIconA(NIM_DELETE, &nid);
    }
    CloseHandle(run.pi.hThread);
    CloseHandle(run.pi.hProcess);
    run = Run();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Where the main window is while the program idles.
enum class View {
    StatusPage,  // as it starts: the status page with the live preview in front
    OptionsPage, // the Options tab clicked, so the status page and its preview are hidden
    Tray,        // closed to the tray: no window of the program is visible
};

struct Row {
    const char *label;
    bool autoDetect = true;
    bool robot = true;
    bool messengers = false;
    View view = View::StatusPage;
};

// The first row is the idle state the others are compared with; each other
// row changes one thing (the last switches every cause off), through the
// stored settings or as a user would.
const Row kRows[] = {
    {"quorvel: auto-detect on, robot on, no messenger"},
    {"  auto-detection off", false},
    {"  robot off", true, false},
    {"  Options page in front (preview hidden)", true, true, false, View::OptionsPage},
    {"  window hidden in the tray", true, true, false, View::Tray},
    {"  all five messengers on", true, true, true},
    {"  detection and robot off, in the tray", false, false, false, View::Tray},
};

void seedSettings(const Row &row) {
    e2e::wipeProgramKeys();
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kVersion, 183);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kChkNVatStart, 0);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kAnimWin, 0);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kPlayerAutoDet, row.autoDetect);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kFavPlayer, 0);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kDaderAutoStart, row.robot);
    for (const char *name :
         {setting::kUseYM, setting::kUseGT, setting::kUseMSN, setting::kUseTrillian, setting::kUseSkype})
        e2e::writeDword(HKEY_CURRENT_USER, kSettings, name, row.messengers);
}

struct FindControl {
    int id;
    HWND found;
};

BOOL CALLBACK findControl(HWND window, LPARAM lParam) {
    auto *find = reinterpret_cast<FindControl *>(lParam);
    if (GetDlgCtrlID(window) != find->id)
        return TRUE;
    find->found = window;
    return FALSE;
}

// A control anywhere under the main window, whichever page holds it.
HWND descendant(HWND main, int id) {
    FindControl find{id, nullptr};
    EnumChildWindows(main, findControl, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Clicks a tab of the page strip, so the program switches pages itself.
bool clickTab(HWND main, int tab) {
    HWND strip = GetDlgItem(main, ID_TAB_PAGES);
    const std::vector<char> bytes = e2e::remoteRead(strip, TCM_GETITEMRECT, static_cast<WPARAM>(tab), sizeof(RECT));
    if (!strip || bytes.size() != sizeof(RECT))
        return false;
    RECT r;
    std::memcpy(&r, bytes.data(), sizeof r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(strip, WM_LBUTTONUP, 0, at);
    return SendMessageA(strip, TCM_GETCURSEL, 0, 0) == tab;
}

// Puts the window where the row wants it; false when it did not get there.
// The window shows before its status page is built: the start ends with the page.
bool arrangeView(const Run &run, View view) {
    HWND preview = nullptr;
    const bool started = e2e::waitFor(
        [&] {
            preview = descendant(run.window, ID_EDT_PREVIEW);
            return preview && IsWindowVisible(preview);
        },
        5000);
    if (!started)
        return false;
    switch (view) {
    case View::StatusPage:
        return true;
    case View::OptionsPage:
        return clickTab(run.window, kOptionsTab) && e2e::waitFor([&] { return !IsWindowVisible(preview); }, 5000);
    case View::Tray:
        PostMessageA(run.window, WM_CLOSE, 0, 0);
        return e2e::waitFor([&] { return !IsWindowVisible(run.window); }, 5000);
    }
    return false;
}

struct Idle {
    double programMs = 0; // the program's own CPU over the window
    double serverMs = 0;  // the wineserver's meanwhile
    double privateMb = 0; // anonymous resident memory at its end
    int threads = 0;
};

// Keeps the pointer in the screen's corner, away from both programs' windows:
// under Wine a control that tracks the pointer's leaving (the themed check
// boxes do) polls it every 10 ms for as long as it rests on that control.
void parkPointer() {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

// Lets the started program settle, then measures its CPU and its
// wineserver's while it idles for idleMs, and its private memory.
bool measureIdle(const Run &run, const char *exeName, DWORD idleMs, Idle &idle) {
    parkPointer();
    Sleep(kSettleMs);
    POINT corner;
    GetCursorPos(&corner);
    DWORD under = 0;
    GetWindowThreadProcessId(WindowFromPoint(corner), &under);
    if (under == run.pi.dwProcessId)
        std::printf("%s: its window lies under the parked pointer\n", exeName);
    const long server = unixPid("wineserver", prefixEntry()), program = unixPid(exeName, prefixEntry());
    const double before = unixCpuMs(program), serverBefore = unixCpuMs(server);
    Sleep(idleMs);
    const double after = unixCpuMs(program), serverAfter = unixCpuMs(server);
    if (before < 0 || serverBefore < 0 || after < 0 || serverAfter < 0) {
        std::printf("the Linux process of %s or of the wineserver was not found\n", exeName);
        return false;
    }
    idle.programMs = after - before;
    idle.serverMs = serverAfter - serverBefore;
    idle.privateMb = statusField(program, "RssAnon:") / 1024.0;
    idle.threads = static_cast<int>(statusField(program, "Threads:"));
    return true;
}

struct Medians {
    std::vector<double> program, total, privateMb, threads;
};

// CPU per cycle while every cycle publishes a new text to all five messenger
// doubles, in milliseconds: Quorvel's own, and with the wineserver's; false
// when it cannot run.
bool publishingCost(double &programMs, double &totalMs) {
    if (!yahoo_double::registerProxy())
        return false;
    yahoo_double::wipeRegistry();
    Row row{"", false, false, true};
    seedSettings(row);
    yahoo_double::Process yahoo;
    messenger_double::Process talk{googletalk_double::kExe, googletalk_double::kMainClass};
    messenger_double::Process msn{msn_double::kExe, msn_double::kUiManagerClass};
    messenger_double::Process skype{skype_double::kExe, skype_double::kWindowClass};
    if (!yahoo.start("--reg-id john") || !talk.start() || !msn.start() || !skype.start())
        return false;
    e2e::QuorvelApp app;
    if (!app.start() || !app.waitIdle())
        return false;
    HWND page = app.page(0), status = GetDlgItem(page, ID_CMB_STATUS), icon = GetDlgItem(page, ID_CMB_YICON);
    auto publish = [&](const std::string &text) {
        SendMessageA(app.mainWindow(), WM_TIMER, kFloodTimer, 0);
        SendMessageA(status, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE), reinterpret_cast<LPARAM>(icon));
    };
    publish("warming up");
    Sleep(2000);
    const long server = unixPid("wineserver", prefixEntry()), program = unixPid("quorvel.exe", prefixEntry());
    const double before = unixCpuMs(program), serverBefore = unixCpuMs(server);
    for (int i = 0; i < kCycles; ++i)
        publish("Now playing track number " + std::to_string(i) + " of the benchmark");
    const double after = unixCpuMs(program), serverAfter = unixCpuMs(server);
    app.exitProgram();
    yahoo_double::wipeRegistry();
    if (before < 0 || serverBefore < 0 || after < 0 || serverAfter < 0)
        return false;
    programMs = (after - before) / kCycles;
    totalMs = programMs + (serverAfter - serverBefore) / kCycles;
    return true;
}

// Whether the row (counted from 1) is among those QUORVEL_BENCH_ROWS lists,
// or that is unset.
bool rowChosen(size_t row) {
    const char *list = std::getenv("QUORVEL_BENCH_ROWS");
    if (!list)
        return true;
    for (char *end = nullptr; *list; list = *end ? end + 1 : end) {
        const long n = std::strtol(list, &end, 10);
        if (end == list)
            return false;
        if (n == static_cast<long>(row))
            return true;
    }
    return false;
}

int envNumber(const char *name, int fallback) {
    const char *text = std::getenv(name);
    return text ? std::max(1, std::atoi(text)) : fallback;
}

} // namespace

int main() {
    if (!layOutProgramFolder()) {
        std::printf("cannot lay out %s\n", QUORVEL_DIST_DIR);
        return 1;
    }
    char log[MAX_PATH];
    GetTempPathA(sizeof log, log);
    const std::string bridgeLog = std::string(log) + "quorvel_bench_ostrevan.log";
    SetEnvironmentVariableA(ostrevan_double::kLogVariable, bridgeLog.c_str());
    CopyFileA(QUORVEL_DOUBLES_DIR "\\Ostrevan.dll", QUORVEL_DIST_DIR "\\Ostrevan.dll", FALSE);

    const DWORD idleMs = static_cast<DWORD>(envNumber("QUORVEL_BENCH_IDLE_SECONDS", 60) * 1000);
    const int idleRuns = envNumber("QUORVEL_BENCH_IDLE_RUNS", 3);
    const int startRuns = envNumber("QUORVEL_BENCH_STARTS", 7);
    const std::string minimalCommand = "\"" QUORVEL_DOUBLES_DIR "\\minimal_window.exe\"";
    const std::string quorvelCommand = "\"" QUORVEL_EXE "\"";

    // Start times: the two programs in turn, each run from the same settings,
    // after one uncounted start of each that fills the file caches.
    std::vector<double> minimalStarts, quorvelStarts;
    bool measured = true;
    for (int i = -1; i < startRuns && measured; ++i) {
        Run run;
        measured = startProgram(minimalCommand, kMinimalClass, run);
        if (i >= 0)
            minimalStarts.push_back(run.startMs);
        closeProgram(run, false);
        seedSettings(kRows[0]);
        measured = measured && startProgram(quorvelCommand, kWindowClass, run);
        if (i >= 0)
            quorvelStarts.push_back(run.startMs);
        Sleep(2000); // the program's own start-up work ends before it is closed
        closeProgram(run, true);
    }

    // Idle: the minimal program, the same with the common controls loaded
    // (what their library costs any program under Wine), and every row in
    // turn, idleRuns times over, so that a passing load on the machine falls
    // on all of them alike.
    constexpr size_t kQuorvelRows = sizeof kRows / sizeof kRows[0], kBaselines = 2;
    const std::string baselineCommands[kBaselines] = {minimalCommand, minimalCommand + " --common-controls"};
    Medians baselines[kBaselines], rows[kQuorvelRows];
    for (int pass = 0; pass < idleRuns && measured; ++pass) {
        for (size_t r = 0; r < kBaselines + kQuorvelRows && measured; ++r) {
            const bool quorvel = r >= kBaselines;
            const size_t row = r - kBaselines;
            if (quorvel && !rowChosen(row + 1))
                continue;
            Run run;
            Idle idle;
            if (quorvel)
                seedSettings(kRows[row]);
            measured = quorvel ? startProgram(quorvelCommand, kWindowClass, run)
                               : startProgram(baselineCommands[r], kMinimalClass, run);
            if (measured && quorvel && !arrangeView(run, kRows[row].view)) {
                std::printf("%s: the window could not be arranged\n", kRows[row].label);
                measured = false;
            }
            measured = measured && measureIdle(run, quorvel ? "quorvel.exe" : "minimal_window.exe", idleMs, idle);
            closeProgram(run, quorvel);
            Medians &m = quorvel ? rows[row] : baselines[r];
            m.program.push_back(idle.programMs);
            m.total.push_back(idle.programMs + idle.serverMs);
            m.privateMb.push_back(idle.privateMb);
            m.threads.push_back(idle.threads);
        }
    }
    const Medians &minimal = baselines[0];
    double cycleMs = 0, cycleTotalMs = 0;
    const bool published = measured && publishingCost(cycleMs, cycleTotalMs);
    DeleteFileA(bridgeLog.c_str());
    e2e::wipeProgramKeys();
    if (!published) {
        std::printf(measured ? "the messenger doubles or quorvel.exe beside them could not be started\n"
                             : "the programs could not be started and measured\n");
        return 1;
    }

    std::printf("%-48s %10s %10s %8s\n", "Wine, side by side", "minimal", "quorvel", "ratio");
    const std::string startLabel = "start to a visible window (ms, median of " + std::to_string(startRuns) + ")";
    std::printf("%-48s %10.0f %10.0f %8.2f\n", startLabel.c_str(), median(minimalStarts), median(quorvelStarts),
                median(quorvelStarts) / median(minimalStarts));

    const double perMinute = 60000.0 / idleMs;
    const double minimalTotal = median(minimal.total) * perMinute;
    std::printf("\nidle, median of %d windows of %u s; CPU in ms a minute from /proc/<pid>/stat (10 ms ticks)\n",
                idleRuns, static_cast<unsigned>(idleMs / 1000));
    std::printf("%-48s %8s %12s %11s %7s %12s %8s %8s\n", "", "program", "+wineserver", "range", "ratio",
                "vs first row", "private", "threads");
    auto printRow = [&](const char *label, const Medians &m, double firstTotal) {
        const double total = median(m.total) * perMinute;
        const auto [low, high] = std::minmax_element(m.total.begin(), m.total.end());
        const std::string range = std::to_string(static_cast<int>(*low * perMinute + 0.5)) + "-" +
                                  std::to_string(static_cast<int>(*high * perMinute + 0.5));
        std::printf("%-48s %8.0f %12.0f %11s %7.2f", label, median(m.program) * perMinute, total, range.c_str(),
                    minimalTotal > 0 ? total / minimalTotal : 0.0);
        if (firstTotal >= 0)
            std::printf(" %+12.0f", total - firstTotal);
        else
            std::printf(" %12s", "");
        std::printf(" %6.1f MB %8.0f\n", median(m.privateMb), median(m.threads));
    };
    printRow("minimal window program", minimal, -1);
    printRow("  the same with the common controls loaded", baselines[1], -1);
    const double firstTotal = median(rows[0].total) * perMinute;
    for (size_t r = 0; r < kQuorvelRows; ++r)
        if (!rows[r].total.empty())
            printRow(kRows[r].label, rows[r], r == 0 || rows[0].total.empty() ? -1 : firstTotal);

    std::printf("\npublishing to five messengers, ms CPU a cycle (%d cycles): program %.3f, with its wineserver %.3f\n",
                kCycles, cycleMs, cycleTotalMs);
    std::printf("  as %% of one core at one cycle per 1.5 s: %.3f, with its wineserver %.3f\n",
                cycleMs * 100.0 / kCycleMs, cycleTotalMs * 100.0 / kCycleMs);
    return 0;
}
