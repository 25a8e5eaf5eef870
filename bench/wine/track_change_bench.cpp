// How long a new track takes from the player to the messenger under Wine: a
// player double changes its title, and the time runs until the Yahoo!
// Messenger double's status holds the new one, for Winamp (asked each cycle),
// foobar2000 (pushes its track) and the Windows media session (read on a
// worker each cycle). Each change falls at a different point of the status
// cycle, so the figures spread over one cycle: the median lies near half of
// it, the slowest near all of it plus what reading and publishing cost.
// QUORVEL_BENCH_CHANGES (20) sets how many changes each player makes.
#include "doubles/mediasession/media_session_control.h"
#include "doubles/pushplayer/push_double_control.h"
#include "doubles/winamp/player_double_control.h"
#include "doubles/yahoo/yahoo_double_control.h"
#include "base/setting_names.h"
#include "e2e/driver.h"
#include "program_folder.h"
#include "status/cycle_timing.h"
#include "ui/control_ids.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr UINT_PTR kFloodTimer = 3;
constexpr DWORD kArrivalBoundMs = 10000;
constexpr DWORD kPollMs = 2;
constexpr double kAimMs = kCycleMs + 100.0;

std::string published() {
    return yahoo_double::customMessage();
}

double nowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from now until the messenger holds text; -1 past the bound.
double timeToArrival(const std::string &text) {
    const double begun = nowMs();
    for (;;) {
        if (published() == text)
            return nowMs() - begun;
        if (nowMs() - begun > kArrivalBoundMs)
            return -1;
        Sleep(kPollMs);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Player {
    const char *label;
    std::function<bool()> start;
    // The title in place once it returns; a push player's first one finds Quorvel.
    std::function<bool(const std::string &title)> play;
    std::function<void()> stop;
};

// Auto-detection on, the robot and every messenger but Yahoo! off; wipes
// the messenger's keys too, so it comes before the messenger starts.
void seedSettings() {
    e2e::wipeProgramKeys();
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kVersion, 183);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kChkNVatStart, 0);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kPlayerAutoDet, 1);
    e2e::writeDword(HKEY_CURRENT_USER, kSettings, setting::kDaderAutoStart, 0);
    for (const char *name : {setting::kUseGT, setting::kUseMSN, setting::kUseTrillian, setting::kUseSkype})
        e2e::writeDword(HKEY_CURRENT_USER, kSettings, name, 0);
}

// Quorvel beside the messenger and the player, with the title alone as its status.
bool startQuorvel(e2e::QuorvelApp &app) {
    if (!app.start() || !app.waitIdle())
        return false;
    e2e::setText(app.control(0, ID_CMB_STATUS), "%mT%");
    e2e::click(app.control(0, ID_RAD_SETPS));
    return true;
}

// The changes, each after a pause that puts it at another point of the
// cycle; flood control, which holds back a fourth send within three of its
// ticks, is kept out with one tick of its own before each change.
bool measure(const Player &player, int changes, std::vector<double> &times) {
    yahoo_double::Process messenger;
    e2e::QuorvelApp app;
    seedSettings();
    bool ok = messenger.start("--reg-id john") && player.start() && startQuorvel(app) && player.play("Warming up") &&
              timeToArrival("Warming up") >= 0;
    unsigned phase = 12345;
    for (int i = 0; ok && i < changes; ++i) {
        phase = phase * 1103515245u + 12345u;
        Sleep((phase >> 8) % kCycleMs);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(app.mainWindow(), WM_TIMER, kFloodTimer, 0, SMTO_NORMAL, 5000, &ignored);
        const std::string title = "Track " + std::to_string(i + 1) + " of the benchmark";
        const double ms = player.play(title) ? timeToArrival(title) : -1;
        if (ms < 0)
            std::printf("%s: \"%s\" did not arrive (the messenger holds \"%s\")\n", player.label, title.c_str(),
                        published().c_str());
        ok = ms >= 0;
        times.push_back(ms);
    }
    if (!ok && app.running())
        std::printf("%s", app.logText().c_str());
    app.exitProgram();
    player.stop();
    messenger.stop();
    yahoo_double::wipeRegistry();
    return ok;
}

} // namespace

int main() {
    if (!layOutProgramFolder()) {
        std::printf("cannot lay out %s\n", QUORVEL_DIST_DIR);
        return 1;
    }
    if (!yahoo_double::registerProxy()) {
        std::printf("the Yahoo! Messenger double's proxy could not be registered\n");
        return 1;
    }
    const char *count = std::getenv("QUORVEL_BENCH_CHANGES");
    const int changes = count ? std::max(1, std::atoi(count)) : 20;

    player_double::Process winamp;
    push_double::Process foobar("foobar");
    const Player players[] = {
        {"Winamp", [&] { return winamp.start("state 1;count 1;index 0"); },
         [&](const std::string &title) { return winamp.script("title 0 " + title); }, [&] { winamp.stop(); }},
        {"foobar2000 (pushes)", [&] { return foobar.start(); },
         [&](const std::string &title) {
             return foobar.script("foobar-status 1 1\nfoobar-track 245 192 44100 2 " + title);
         },
         [&] { foobar.stop(); }},
        {"media session", [] { return media_session_double::registerDouble(); },
         [](const std::string &title) {
             return media_session_double::script("session Spotify.exe\nstatus 4\ntitle " + title + "\ncurrent 0\n");
         },
         [] {
             media_session_double::removeScript();
             media_session_double::unregisterDouble();
         }},
    };

    std::printf("track change to the new text at the messenger, ms, %d changes each, cycle %u ms (aim: at most %.0f)\n",
                changes, static_cast<unsigned>(kCycleMs), kAimMs);
    std::printf("%-22s %8s %8s %8s %8s  %s\n", "", "median", "fastest", "slowest", "-cycle", "within the aim");
    bool all = true;
    for (const Player &player : players) {
        std::vector<double> times;
        if (!measure(player, changes, times)) {
            all = false;
            continue;
        }
        const auto [fastest, slowest] = std::minmax_element(times.begin(), times.end());
        std::printf("%-22s %8.0f %8.0f %8.0f %+8.0f  %d of %d\n", player.label, median(times), *fastest, *slowest,
                    *slowest - kCycleMs,
                    static_cast<int>(std::count_if(times.begin(), times.end(), [](double t) { return t <= kAimMs; })),
                    changes);
    }
    e2e::wipeProgramKeys();
    return all ? 0 : 1;
}
