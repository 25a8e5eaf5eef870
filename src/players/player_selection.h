#pragma once
// The player being read: which reader there is, when it is replaced, and what
// the players send the main window, routed to it. What it needs of the
// interface around it comes through the host and the hooks it is made with.
#include <windows.h>

#include "players/player_host.h"
#include "players/player_reader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPlayerSelection {
public:
    struct Hooks {
        std::function<int()> chosenPlayer;             // the player combo's selection
        std::function<void(int id)> showPlayer;        // selects id in the player combo
        std::function<std::string(int id)> playerItem; // the combo's item of id
        std::function<void()> playerNotFound;          // the player chosen by hand is not running
        std::function<bool()> includeMediaSession;     // auto-detection tries the media session too; unset: yes
    };
    CPlayerSelection(PlayerHost host, Hooks hooks);
    CPlayerSelection(const CPlayerSelection &) = delete;
    CPlayerSelection &operator=(const CPlayerSelection &) = delete;

    // Ids are the player combo's indexes: a manual choice, or auto-detection for 0.
    bool selectPlayer(int id);
    // Replaces the current reader; true when the new one found its player.
    bool createPlayerReader(int id);
    void releasePlayerReader();
    // The one-second tick's player step: replaces a missing or player-less reader.
    void playerTick();
    bool hasPlayerReader() const { return playerReader_ != nullptr; }
    bool hasPlayer() const { return playerReader_ && playerReader_->hasPlayer(); }
    // "Player found: NAME (how)" in the log, for player id.
    void logPlayerFound(int id);
    void setAutoDetect(bool on) { autoDetect_ = on; }
    bool autoDetect() const { return autoDetect_; }
    PlayerHost &host() { return host_; }

    // What players and their plug-ins send the main window, routed to the
    // current reader when the message's condition holds.
    void onPlayerCopyData(HWND sender, const COPYDATASTRUCT &data);
    void onPlayerMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // The reader an expansion reads, or null; it stays alive while a Reading lasts.
    CPlayerReader *reader() const { return playerReader_.get(); }
    // Counts one use of the reader, however it ends: a reader replaced during
    // a use (its player may send us messages while it answers) is destroyed
    // only when the last use is over.
    class Reading {
    public:
        explicit Reading(CPlayerSelection &players) : players_(players) { ++players_.readingPlayer_; }
        ~Reading() {
            if (--players_.readingPlayer_ == 0)
                players_.retiredReaders_.clear();
        }
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

    private:
        CPlayerSelection &players_;
    };

private:
    PlayerHost host_;
    Hooks hooks_;
    bool autoDetect_ = false;
    std::unique_ptr<CPlayerReader> playerReader_;
    int readingPlayer_ = 0; // uses under way of the reader
    std::vector<std::unique_ptr<CPlayerReader>> retiredReaders_;
};
