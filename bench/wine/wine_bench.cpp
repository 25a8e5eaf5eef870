// Process costs of quorvel.exe under Wine, each beside a minimal Win32
// window program with a one-second timer measured in the same run: start to
// a visible main window, idle CPU with auto-detection on and no player,
// private memory, and publishing to all five messenger doubles every cycle.
// Wine reports neither the private memory of another process nor the share
// of its own server that a program's calls cost, so those come from Linux's
// /proc (Wine's Z: drive): the process's anonymous resident memory, and the
// CPU of this prefix's wineserver while the program idles.
// QUORVEL_BENCH_IDLE_SECONDS (60) and QUORVEL_BENCH_STARTS (7) set how long
// each program idles and how many starts of each the median is taken over.
#include "doubles/googletalk/googletalk_double.h"
#include "doubles/messenger_common/double_process.h"
#include "doubles/msn/msn_double.h"
#include "doubles/ostrevan/ostrevan_double.h"
#include "doubles/skype/skype_double.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "app/frame.h"
#include "e2e/driver.h"
#include "program_folder.h"
#include "test_paths.h"
#include "ui/control_ids.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr UINT_PTR kFloodTimer = 3;
constexpr DWORD kCycleMs = 1500; // the status cycle's timer
constexpr int kCycles = 300;
constexpr char kMinimalClass[] = "QuorvelMinimalWindow";

struct Cost {
    double startMs = 0;
    double idleCpuMs = 0;   // the program's own
    double serverCpuMs = 0; // the wineserver's meanwhile
    double privateMb = 0;
};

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

// The Linux process whose command line (or, with inEnvironment, environment)
// holds the text; 0 when there is none.
long unixPid(const std::string &text, const std::string &inEnvironment = "") {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    long pid = 0;
    do {
        const long n = std::strtol(found.cFileName, nullptr, 10);
        if (n <= 0)
            continue;
        const std::string dir = "/proc/" + std::to_string(n) + "/";
        if (readUnixFile(dir + "cmdline").find(text) == std::string::npos)
            continue;
        if (!inEnvironment.empty() && readUnixFile(dir + "environ").find(inEnvironment) == std::string::npos)
            continue;
        pid = n;
    } while (!pid && FindNextFileA(find, &found));
    FindClose(find);
    return pid;
}

// User and system time of a Linux process, in milliseconds (ticks of 10 ms).
double unixCpuMs(long pid) {
    const std::string stat = readUnixFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos)
        return 0;
    // Fields after the name: state is the 3rd of the line, utime the 14th.
    const char *p = stat.c_str() + afterName + 1;
    char *end = nullptr;
    double ticks = 0;
    for (int field = 3; field <= 15 && *p; ++field) {
        while (*p == ' ')
            ++p;
        const double value = std::strtod(p, &end);
        if (field >= 14)
            ticks += value;
        while (*p && *p != ' ')
            ++p;
    }
    return ticks * 10.0;
}

double rssAnonMb(long pid) {
    const std::string status = readUnixFile("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("RssAnon:");
    return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + 8, nullptr) / 1024.0;
}

double seconds(const FILETIME &t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
}

// User and kernel time the process has used, in seconds.
double cpuSeconds(HANDLE process) {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return 0;
    return seconds(kernel) + seconds(user);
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

// Closes the program as its window's close box does. One that does not end is
// killed, and the tray icon it leaves behind removed, so that the next run
// starts from the same state.
void closeProgram(Run &run) {
    if (!run.pi.hProcess)
        return;
    if (run.window)
        PostMessageA(run.window, WM_CLOSE, 0, 0);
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

// Lets the started program settle, then measures its CPU while it idles for
// idleMs, and its private memory.
void measureIdle(Run &run, const char *exeName, DWORD idleMs, Cost &cost) {
    Sleep(3000);
    char prefix[MAX_PATH] = "";
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    const std::string ours = std::string("WINEPREFIX=") + prefix;
    const long server = unixPid("wineserver", ours), program = unixPid(exeName, ours);
    const double before = cpuSeconds(run.pi.hProcess), serverBefore = unixCpuMs(server);
    Sleep(idleMs);
    cost.idleCpuMs = (cpuSeconds(run.pi.hProcess) - before) * 1000.0;
    cost.serverCpuMs = unixCpuMs(server) - serverBefore;
    cost.privateMb = rssAnonMb(program);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void seedSettings() {
    e2e::wipeProgramKeys();
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, "Version", 183);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, "ChkNVatStart", 0);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 1);
}

// Quorvel's CPU per status cycle while every cycle publishes a new text to
// all five messenger doubles, in milliseconds; negative when it cannot run.
double publishingCost() {
    if (!yahoo_double::registerProxy())
        return -1;
    yahoo_double::wipeRegistry();
    seedSettings();
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", 0);
    yahoo_double::Process yahoo;
    messenger_double::Process talk{googletalk_double::kExe, googletalk_double::kMainClass};
    messenger_double::Process msn{msn_double::kExe, msn_double::kUiManagerClass};
    messenger_double::Process skype{skype_double::kExe, skype_double::kWindowClass};
    if (!yahoo.start("--reg-id john") || !talk.start() || !msn.start() || !skype.start())
        return -1;
    e2e::QuorvelApp app;
    if (!app.start() || !app.waitIdle())
        return -1;
    HWND page = app.page(0), status = GetDlgItem(page, ID_CMB_STATUS), icon = GetDlgItem(page, ID_CMB_YICON);
    auto publish = [&](const std::string &text) {
        SendMessageA(app.mainWindow(), WM_TIMER, kFloodTimer, 0);
        SendMessageA(status, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE), reinterpret_cast<LPARAM>(icon));
    };
    publish("warming up");
    Sleep(2000);
    const double before = cpuSeconds(app.process());
    for (int i = 0; i < kCycles; ++i)
        publish("Now playing track number " + std::to_string(i) + " of the benchmark");
    const double perCycle = (cpuSeconds(app.process()) - before) * 1000.0 / kCycles;
    app.exitProgram();
    yahoo_double::wipeRegistry();
    return perCycle;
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

    const char *seconds = std::getenv("QUORVEL_BENCH_IDLE_SECONDS");
    const DWORD idleMs = static_cast<DWORD>((seconds ? std::atoi(seconds) : 60) * 1000);
    const char *starts = std::getenv("QUORVEL_BENCH_STARTS");
    const int startRuns = starts ? std::max(1, std::atoi(starts)) : 7;
    const std::string minimalCommand = "\"" QUORVEL_DOUBLES_DIR "\\minimal_window.exe\"";
    const std::string quorvelCommand = "\"" QUORVEL_EXE "\"";
    Cost minimal, quorvel;

    // Start times: the two programs in turn, each run from the same settings,
    // after one uncounted start of each that fills the file caches.
    std::vector<double> minimalStarts, quorvelStarts;
    bool measured = true;
    for (int i = -1; i < startRuns && measured; ++i) {
        Run run;
        measured = startProgram(minimalCommand, kMinimalClass, run);
        if (i >= 0)
            minimalStarts.push_back(run.startMs);
        closeProgram(run);
        seedSettings();
        measured = measured && startProgram(quorvelCommand, kWindowClass, run);
        if (i >= 0)
            quorvelStarts.push_back(run.startMs);
        Sleep(2000); // the program's own start-up work ends before it is closed
        closeProgram(run);
    }
    minimal.startMs = median(minimalStarts);
    quorvel.startMs = median(quorvelStarts);

    for (auto [command, windowClass, exeName, cost] :
         {std::make_tuple(minimalCommand, kMinimalClass, "minimal_window.exe", &minimal),
          std::make_tuple(quorvelCommand, kWindowClass, "quorvel.exe", &quorvel)}) {
        if (!measured)
            break;
        seedSettings();
        Run run;
        measured = startProgram(command, windowClass, run);
        if (measured)
            measureIdle(run, exeName, idleMs, *cost);
        closeProgram(run);
    }
    const double cycleMs = publishingCost();
    DeleteFileA(bridgeLog.c_str());
    e2e::wipeProgramKeys();
    if (!measured || cycleMs < 0) {
        std::printf(measured ? "the messenger doubles or quorvel.exe beside them could not be started\n"
                             : "the programs could not be started and measured\n");
        return 1;
    }

    std::printf("%-44s %12s %12s %8s\n", "Wine, side by side", "minimal", "quorvel", "ratio");
    const std::string startLabel = "start to a visible window (ms, median of " + std::to_string(startRuns) + ")";
    std::printf("%-44s %12.0f %12.0f %8.2f\n", startLabel.c_str(), minimal.startMs, quorvel.startMs,
                quorvel.startMs / minimal.startMs);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double perMinute = 60000.0 / idleMs;
    std::printf("%-44s %12.0f %12.0f %8.2f\n", "idle CPU per minute, program (ms)", minimal.idleCpuMs * perMinute,
                quorvel.idleCpuMs * perMinute, ratio(quorvel.idleCpuMs, minimal.idleCpuMs));
    std::printf("%-44s %12.0f %12.0f %8.2f\n", "  with its wineserver (ms)",
                (minimal.idleCpuMs + minimal.serverCpuMs) * perMinute,
                (quorvel.idleCpuMs + quorvel.serverCpuMs) * perMinute,
                ratio(quorvel.idleCpuMs + quorvel.serverCpuMs, minimal.idleCpuMs + minimal.serverCpuMs));
    std::printf("%-44s %12.1f %12.1f %+8.1f\n", "private (anonymous resident) memory (MB; +)", minimal.privateMb, quorvel.privateMb,
                quorvel.privateMb - minimal.privateMb);
    std::printf("%-44s %12s %12.3f\n", "publishing to five messengers (ms CPU/cycle)", "", cycleMs);
    std::printf("%-44s %12s %12.3f\n", "  as % of one core at one cycle per 1.5 s", "", cycleMs * 100.0 / kCycleMs);
    return 0;
}
