#pragma once
// Readers of the players that answer through a local COM server: iTunes, Juke
// and Yahoo! Music Engine. The player's window is looked up first; its object
// is made only once the window exists. Every call into the server runs on the
// player's COM worker and is waited for within a bound (com_link_win.h).
#include "players/player_reader.h"

#include <memory>

struct ITunesSession;
struct JukeSession;
struct YmeSession;

class CITunesReader : public CPlayerReader {
public:
    CITunesReader();
    ~CITunesReader() override;
    bool detect() override;
    void refresh() override;

private:
    std::shared_ptr<ITunesSession> session_;
};

class CJukeReader : public CPlayerReader {
public:
    CJukeReader();
    ~CJukeReader() override;
    bool detect() override;
    void refresh() override;

private:
    std::shared_ptr<JukeSession> session_;
};

class CYmeReader : public CPlayerReader {
public:
    CYmeReader();
    ~CYmeReader() override;
    bool detect() override;
    void refresh() override;

private:
    std::shared_ptr<YmeSession> session_;
};
