#pragma once
// Readers whose fields arrive at the main window: from a plug-in inside the
// player (foobar2000, RadLight, The Core Media Player) or from Zoom Player
// after it was asked to notify us. Their refresh reads nothing.
#include "players/player_host.h"
#include "players/player_reader.h"
#include "players/push_payloads.h"

// Whether windows a and b belong to one process; WM_COPYDATA names its sender's
// window, so pushed data is taken only from the process owning the player's.
bool sameProcess(HWND a, HWND b);

// foobar2000 and RadLight have no window we can look for: the player window
// member is their active flag, set by every message of their plug-in and
// cleared when the plug-in says the player closed. Track data that names a
// window is taken only from the process that sent the session's first such
// data; a plug-in may have no window and name none.
class CPluginReader : public CPlayerReader {
public:
    bool detect() override { return hasPlayer(); }
    void refresh() override {}

protected:
    CPluginReader(PlayerHost &host, size_t versionSize, const char *endLine);
    ~CPluginReader() override;
    // Takes the flag from track_ after a handler ran; a player that closed
    // ends its session at once.
    void follow();
    // Whether track data from sender belongs to this session's player.
    bool fromPlayer(HWND sender);

    PlayerHost &host_;
    PluginTrack track_;

private:
    const char *endLine_;
    DWORD playerProcess_ = 0; // none yet
};

class CFoobarReader final : public CPluginReader {
public:
    explicit CFoobarReader(PlayerHost &host);
    void onTrack(HWND sender, const COPYDATASTRUCT &data);
    void onStatus(WPARAM wParam, LPARAM lParam);
};

class CRadLightReader final : public CPluginReader {
public:
    explicit CRadLightReader(PlayerHost &host);
    void onTrack(HWND sender, const COPYDATASTRUCT &data);
    void onStatus(WPARAM wParam, LPARAM lParam);
};

class CTcmpReader final : public CPlayerReader {
public:
    CTcmpReader();
    ~CTcmpReader() override;
    bool detect() override;
    void refresh() override;
    // Taken only from a window of the player's own process.
    void onTrack(HWND sender, const COPYDATASTRUCT &data);

private:
    void endSession();
};

class CZoomPlayerReader final : public CPlayerReader {
public:
    explicit CZoomPlayerReader(PlayerHost &host);
    bool detect() override;
    void refresh() override;
    void onNotify(WPARAM code, LPARAM value);

private:
    PlayerHost &host_;
};

// True for the readers whose player window member is a flag, not a window.
bool isPluginReader(const CPlayerReader &reader);
