#include "players/player_factory.h"

#include "players/caption_reader.h"
#include "players/com_protocol.h"
#include "players/com_readers.h"
#include "players/media_session_reader.h"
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

// One row per player whose reader is built in.
const struct {
    int id;
    Factory make;
    PlayerLink link;
} kReaders[] = {
    {1, makeWinamp, PlayerLink::Window},
    {2, make<CBSPlayerReader>, PlayerLink::Window},
    {3, make<CFoobarReader>, PlayerLink::Push},
    {4, make<CITunesReader>, PlayerLink::Com},
    {5, make<CWmpReader>, PlayerLink::Window},
    {6, make<CJetAudioReader>, PlayerLink::Window},
    {7, make<CQcdReader>, PlayerLink::Window},
    {8, make<CZoomPlayerReader>, PlayerLink::Push},
    {9, make<CJukeReader>, PlayerLink::Com},
    {10, make<CMpcReader>, PlayerLink::Window},
    {11, make<CRealPlayerReader>, PlayerLink::Window},
    {12, make<CTcmpReader>, PlayerLink::Push},
    {13, make<CYmeReader>, PlayerLink::Com},
    {14, make<CRadLightReader>, PlayerLink::Push},
    {15, make<CUltraPlayerReader>, PlayerLink::Window},
    {16, make<COneByOneReader>, PlayerLink::Window},
    {17, make<CCrystalReader>, PlayerLink::Window},
    {kMediaSessionPlayerId, make<CMediaSessionReader>, PlayerLink::Com},
};

using Probe = bool (*)();

bool never() { return false; }
template <const char *Class> bool classExists() { return FindWindowA(Class, nullptr) != nullptr; }
template <const char *Title> bool titleExists() { return FindWindowA(nullptr, Title) != nullptr; }

// What each reader's detect looks for first; a player without a row is probed
// by its reader, whose detect starts with a window lookup too.
const struct {
    int id;
    Probe probe;
} kProbes[] = {
    {1, classExists<WINAMP_WINDOW_CLASS>},
    {3, never},
    {4, classExists<ITUNES_WINDOW_CLASS>},
    {7, classExists<QCD_WINDOW_CLASS>},
    {8, titleExists<ZOOM_WINDOW_TITLE>},
    {9, titleExists<JUKE_WINDOW_TITLE>},
    {12, classExists<TCMP_WINDOW_CLASS>},
    {13, classExists<YME_WINDOW_CLASS>},
    {14, never},
};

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

bool playerMayBeRunning(int id) {
    for (const auto &row : kProbes)
        if (row.id == id)
            return row.probe();
    return true;
}

bool playerAnnouncesItself(int id) {
    for (const auto &row : kProbes)
        if (row.id == id)
            return row.probe == never;
    return false;
}

bool playerHasProbe(int id) {
    for (const auto &row : kProbes)
        if (row.id == id)
            return true;
    return false;
}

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
            state = playerMayBeRunning(id) ? ProbeState::Found : ProbeState::NotFound;
        } else {
            // No cheaper probe: the reader's own detect looks for its player.
            const std::unique_ptr<CPlayerReader> reader = makePlayerReader(id, host);
            state = reader && reader->hasPlayer() ? ProbeState::Found : ProbeState::NotFound;
        }
        players.push_back({std::string(playerName(listItem(id))), playerLink(id), state});
    }
    return players;
}
