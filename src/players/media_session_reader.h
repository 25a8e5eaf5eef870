#pragma once
// Reader of whatever player reports to the system's media session (since
// Windows 10 1809): the current session, else one that plays. The runtime is
// loaded when first needed, so where its class is missing the reader only
// never finds a player. Every call runs on the session's own COM worker and
// is waited for within a bound; a late or hung session counts as no player.
#include "players/player_host.h"
#include "players/player_reader.h"

class CMediaSessionReader final : public CPlayerReader {
public:
    explicit CMediaSessionReader(PlayerHost &host);
    // Found while the session manager names a session to read.
    bool detect() override;
    // Reads the session again; once it is gone or late, the player is.
    void refresh() override;

private:
    bool readSession();

    PlayerHost &host_;
};

// The media session has no window of its own for the tick to watch.
bool isMediaSessionReader(const CPlayerReader &reader);
