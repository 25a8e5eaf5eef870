#include "players/player_factory.h"

#include "base/top_windows_win.h"
#include "players/caption_reader.h"
#include "players/com_protocol.h"
#include "players/com_readers.h"
#include "players/media_session_reader.h"
#include "players/message_protocol.h"
#include "players/message_readers.h"
#include "players/push_protocol.h"
#include "players/push_readers.h"
#include "players/winamp_protocol.h"
#include "players/winamp_reader.h"

#include <type_traits>

namespace {

using Factory = std::unique_ptr<CPlayerReader> (*)(PlayerHost &host);

template <typename Reader> std::unique_ptr<CPlayerReader> make(PlayerHost &host) {
    if constexpr (std::is_constructible_v<Reader, PlayerHost &>)
        return std::make_unique<Reader>(host);
    else
        return std::make_unique<Reader>();
}

std::unique_ptr<CPlayerReader> makeWinamp(PlayerHost &host) {
    if (!FindWindowA(WINAMP_WINDOW_CLASS, nullptr))
        return nullptr;
    return make<CWinampReader>(host);
}

// Whether a player may run, asked of the tick's window list without creating
// its reader: what the reader's detect looks for first.
using Probe = bool (*)(CTopWindows &windows, PlayerHost &host);

bool never(CTopWindows &, PlayerHost &) { return false; }
template <const char *Class> bool classExists(CTopWindows &windows, PlayerHost &) {
    return windows.has(Class, nullptr);
}
template <const char *Title> bool titleExists(CTopWindows &windows, PlayerHost &) {
    return windows.has(nullptr, Title);
}
template <const char *Class, const char *Title> bool classWithTitleExists(CTopWindows &windows, PlayerHost &) {
    return windows.has(Class, Title);
}
bool wmpExists(CTopWindows &windows, PlayerHost &host) {
    return host.mediaBridge && windows.has(WMP_WINDOW_CLASS, nullptr);
}
template <int Id> bool captionClassExists(CTopWindows &windows, PlayerHost &) {
    return windows.has(captionPlayer(Id)->windowClass, nullptr);
}

// One row per player whose reader is built in. A row without a probe leaves
// the question to its reader, which is created to find out.
const struct {
    int id;
    Factory make;
    PlayerLink link;
    Probe probe = nullptr;
} kReaders[] = {
    {1, makeWinamp, PlayerLink::Window, classExists<WINAMP_WINDOW_CLASS>},
    {2, make<CBSPlayerReader>, PlayerLink::Window, classExists<BSP_WINDOW_CLASS>},
    {3, make<CFoobarReader>, PlayerLink::Push, never},
    {4, make<CITunesReader>, PlayerLink::Com, classExists<ITUNES_WINDOW_CLASS>},
    {5, make<CWmpReader>, PlayerLink::Window, wmpExists},
    {6, make<CJetAudioReader>, PlayerLink::Window, classWithTitleExists<JETAUDIO_WINDOW_CLASS, JETAUDIO_WINDOW_TITLE>},
    {7, make<CQcdReader>, PlayerLink::Window, classExists<QCD_WINDOW_CLASS>},
    {8, make<CZoomPlayerReader>, PlayerLink::Push, titleExists<ZOOM_WINDOW_TITLE>},
    {9, make<CJukeReader>, PlayerLink::Com, titleExists<JUKE_WINDOW_TITLE>},
    {10, make<CMpcReader>, PlayerLink::Window, captionClassExists<10>},
    {11, make<CRealPlayerReader>, PlayerLink::Window, captionClassExists<11>},
    {12, make<CTcmpReader>, PlayerLink::Push, classExists<TCMP_WINDOW_CLASS>},
    {13, make<CYmeReader>, PlayerLink::Com, classExists<YME_WINDOW_CLASS>},
    {14, make<CRadLightReader>, PlayerLink::Push, never},
    {15, make<CUltraPlayerReader>, PlayerLink::Window, captionClassExists<15>},
    {16, make<COneByOneReader>, PlayerLink::Window, captionClassExists<16>},
    {17, make<CCrystalReader>, PlayerLink::Window, captionClassExists<17>},
    // Found through the system's media session, which no window shows: its reader asks.
    {kMediaSessionPlayerId, make<CMediaSessionReader>, PlayerLink::Com},
};

template <typename Use> auto withWindows(PlayerHost &host, Use use) {
    if (host.windows)
        return use(*host.windows);
    CTopWindows fresh(desktopWindowSource());
    return use(fresh);
}

Probe probeOf(int id) {
    for (const auto &row : kReaders)
        if (row.id == id)
            return row.probe;
    return nullptr;
}

} // namespace

std::unique_ptr<CPlayerReader> makePlayerReader(int id, PlayerHost &host) {
    for (const auto &row : kReaders)
        if (row.id == id)
            return row.make(host);
    return nullptr;
}

std::vector<int> detectionOrder(bool includeMediaSession) {
    std::vector<int> ids;
    for (int id = kHighestPlayerId; id >= 1; --id)
        if (id != kMediaSessionPlayerId)
            ids.push_back(id);
    if (includeMediaSession)
        ids.push_back(kMediaSessionPlayerId);
    return ids;
}

bool playerMayBeRunning(int id, PlayerHost &host) {
    const Probe probe = probeOf(id);
    return !probe || withWindows(host, [&](CTopWindows &windows) { return probe(windows, host); });
}

bool playerAnnouncesItself(int id) { return probeOf(id) == never; }

bool playerHasProbe(int id) { return probeOf(id) != nullptr; }

PlayerLink playerLink(int id) {
    for (const auto &row : kReaders)
        if (row.id == id)
            return row.link;
    return PlayerLink::Window;
}

std::vector<PlayerProbe> probePlayers(int current, bool includeMediaSession, PlayerHost &host,
                                      const std::function<std::string(int id)> &listItem) {
    std::vector<PlayerProbe> players;
    for (int id : detectionOrder(includeMediaSession)) {
        ProbeState state;
        if (id == current) {
            state = ProbeState::Current;
        } else if (playerAnnouncesItself(id)) {
            state = ProbeState::WaitsForPlugin;
        } else if (playerHasProbe(id)) {
            state = playerMayBeRunning(id, host) ? ProbeState::Found : ProbeState::NotFound;
        } else {
            // No cheaper probe: the reader's own detect looks for its player.
            const std::unique_ptr<CPlayerReader> reader = makePlayerReader(id, host);
            state = reader && reader->hasPlayer() ? ProbeState::Found : ProbeState::NotFound;
        }
        players.push_back({std::string(playerName(listItem(id))), playerLink(id), state});
    }
    return players;
}
