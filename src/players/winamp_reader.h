#pragma once
// Readers of the players that answer the Winamp window-message protocol.
// Both read the title out of the player's memory: the protocol hands back
// only its address.
#include "base/handles.h"
#include "players/player_reader.h"

class CWinampReader : public CPlayerReader {
public:
    CWinampReader();
    ~CWinampReader() override;
    bool detect() override;
    void refresh() override;

private:
    UniqueKernelHandle process_;
    CWinampTrack track_; // the bitrate sample and the last title
};

// QCD: its main window is the player window; a "Winamp v1.x" window beside it
// answers the protocol.
class CQcdReader : public CPlayerReader {
public:
    CQcdReader();
    ~CQcdReader() override;
    bool detect() override;
    void refresh() override;

private:
    void endSession();

    UniqueKernelHandle process_;
    HWND protocolWindow_ = nullptr;
};
