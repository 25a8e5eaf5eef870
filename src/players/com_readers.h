#pragma once
// Readers of the players that answer through a local COM server: iTunes, Juke
// and Yahoo! Music Engine. The player's window is looked up first; its object
// is made only once the window exists. Every call into the server runs on the
// player's COM worker and is waited for within a bound (com_link_win.h).
#include "players/com_link_win.h"
#include "players/player_host.h"
#include "players/player_reader.h"

#include <memory>

// What one COM player's reader does at each step of its session.
struct ComPlayerRow {
    ComPlayer worker;
    const char *windowClass; // or null
    const char *windowTitle; // or null
    const char *startLine;
    size_t versionSize;
    // Makes the session's objects on the worker; null when that failed or was late.
    std::shared_ptr<void> (*connect)();
    // Once connected, before the start line; may be null.
    void (*connected)(const void *session, const PlayerFieldBuffers &fields);
    // One refresh of a connected session.
    void (*read)(const std::shared_ptr<void> &session, const PlayerHost &host, const PlayerFieldBuffers &fields);
    // The player's window went away; may be null.
    void (*windowGone)(const PlayerFieldBuffers &fields);
};
extern const ComPlayerRow kITunesPlayer, kJukePlayer, kYmePlayer;

// One session with the player's server, from finding its window to letting go
// of its objects on the worker they were made on.
class CComReader : public CPlayerReader {
public:
    CComReader(PlayerHost &host, const ComPlayerRow &player);
    ~CComReader() override;
    bool detect() override;
    void refresh() override;
    bool connecting() const override { return connecting_; }

private:
    PlayerHost &host_;
    const ComPlayerRow &player_;
    std::shared_ptr<void> session_;
    bool connecting_ = false; // its window is there, its object still being made
};

template <const ComPlayerRow &Player> class CComPlayerReader final : public CComReader {
public:
    explicit CComPlayerReader(PlayerHost &host) : CComReader(host, Player) {}
};

using CITunesReader = CComPlayerReader<kITunesPlayer>;
using CJukeReader = CComPlayerReader<kJukePlayer>;
using CYmeReader = CComPlayerReader<kYmePlayer>;
