#include "players/com_link_win.h"

#include "base/com_worker_win.h"

#include <oleauto.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct PlayerLink {
    std::unique_ptr<CComWorker> worker;
    // Sessions whose release waits for a stuck worker to come back.
    std::vector<std::shared_ptr<void>> parked;
    std::shared_ptr<void> late; // a connection past its wait
    std::shared_ptr<bool> lateMade;
};

PlayerLink &link(ComPlayer player) {
    // Never destroyed: a worker may be inside a late call when the program ends.
    static PlayerLink *links = new PlayerLink[3];
    PlayerLink &l = links[static_cast<int>(player)];
    if (!l.worker)
        l.worker = std::make_unique<CComWorker>();
    return l;
}

} // namespace

bool runOnPlayerWorker(ComPlayer player, std::function<void()> call, DWORD timeoutMs) {
    PlayerLink &l = link(player);
    if (l.worker->stuck())
        return false;
    if (!l.parked.empty()) {
        // What waited for the worker goes with this call, released over there.
        auto parked = std::make_shared<std::vector<std::shared_ptr<void>>>(std::move(l.parked));
        l.parked.clear();
        call = [parked, inner = std::move(call)] {
            parked->clear();
            inner();
        };
    }
    return l.worker->run(std::move(call), timeoutMs);
}

bool playerWorkerStuck(ComPlayer player) { return link(player).worker->stuck(); }

void releaseOnPlayerWorker(ComPlayer player, std::shared_ptr<void> session) {
    if (!session)
        return;
    PlayerLink &l = link(player);
    if (l.worker->stuck()) {
        l.parked.push_back(std::move(session));
        return;
    }
    auto held = std::make_shared<std::shared_ptr<void>>(std::move(session));
    runOnPlayerWorker(player, [held] { held->reset(); }, PLAYER_COM_REFRESH_TIMEOUT_MS);
}

void keepLateConnection(ComPlayer player, std::shared_ptr<void> session, std::shared_ptr<bool> made) {
    PlayerLink &l = link(player);
    l.late = std::move(session);
    l.lateMade = std::move(made);
}

std::shared_ptr<void> takeLateConnection(ComPlayer player) {
    PlayerLink &l = link(player);
    if (!l.late || l.worker->stuck())
        return nullptr;
    std::shared_ptr<void> session = std::move(l.late);
    const bool made = l.lateMade && *l.lateMade; // written before the worker came back
    l.late.reset();
    l.lateMade.reset();
    if (made)
        return session;
    releaseOnPlayerWorker(player, std::move(session));
    return nullptr;
}

size_t wideToAnsi(std::u16string_view text, char *dst, size_t cap) {
    if (cap == 0)
        return 0;
    std::string ansi;
    const auto units = static_cast<int>(text.size() < 0x7FFFFFF ? text.size() : 0x7FFFFFF);
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int bytes = units ? WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr) : 0;
    if (bytes > 0) {
        ansi.resize(static_cast<size_t>(bytes));
        WideCharToMultiByte(CP_ACP, 0, wide, units, &ansi[0], bytes, nullptr, nullptr);
    }
    const size_t n = ansi.size() < cap - 1 ? ansi.size() : cap - 1;
    ansi.copy(dst, n);
    dst[n] = '\0';
    return n;
}

std::u16string takeBstr(BSTR text) {
    std::u16string copy;
    if (text) {
        copy.assign(reinterpret_cast<const char16_t *>(text), SysStringLen(text));
        SysFreeString(text);
    }
    return copy;
}
