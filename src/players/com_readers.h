#pragma once
// Readers of the players that answer through a local COM server: iTunes, Juke
// and Yahoo! Music Engine. The player's window is looked up first; its object
// is made only once the window exists. Every call into the server runs on the
// player's COM worker and is waited for within a bound (com_link_win.h).
#include "players/com_link_win.h"
#include "players/player_host.h"
#include "players/player_reader.h"

#include <memory>

// One session with the player's server, from finding its window to letting go
// of its objects on the worker they were made on.
class CComReader : public CPlayerReader {
public:
    ~CComReader() override;
    bool detect() override;
    void refresh() override;

protected:
    struct Player {
        ComPlayer worker;
        const char *windowClass; // or null
        const char *windowTitle; // or null
        const char *startLine;
    };
    CComReader(PlayerHost &host, const Player &player, size_t versionSize);

    // The session's objects made on the worker; null when that failed or was late.
    virtual std::shared_ptr<void> connect() = 0;
    // Once connected, before the start line.
    virtual void connected() {}
    // One refresh of a connected session.
    virtual void read() = 0;
    // The player's window went away.
    virtual void windowGone() {}

    PlayerHost &host_;
    const Player player_;
    std::shared_ptr<void> session_;
};

class CITunesReader final : public CComReader {
public:
    explicit CITunesReader(PlayerHost &host);

private:
    std::shared_ptr<void> connect() override;
    void read() override;
    void windowGone() override;
};

class CJukeReader final : public CComReader {
public:
    explicit CJukeReader(PlayerHost &host);

private:
    std::shared_ptr<void> connect() override;
    void connected() override;
    void read() override;
};

class CYmeReader final : public CComReader {
public:
    explicit CYmeReader(PlayerHost &host);

private:
    std::shared_ptr<void> connect() override;
    void connected() override;
    void read() override;
};
