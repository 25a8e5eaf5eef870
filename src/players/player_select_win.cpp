#include "app/daroder.h"

#include "base/activity_log.h"

#include "players/player_factory.h"
#include "players/push_readers.h"
#include "ui/control_ids.h"
#include "ui/message_format.h"

namespace {
constexpr int kHighestPlayerId = static_cast<int>(kPlayerCount) - 1;
constexpr int kNotFoundMessage = 3;
} // namespace

bool DAROder::createPlayerReader(int id) {
    releasePlayerReader();
    playerReader_ = makePlayerReader(id);
    const bool found = playerReader_ && playerReader_->hasPlayer();
    if (found)
        logPlayerFound(id);
    return found;
}

void DAROder::logPlayerFound(int id) {
    char item[40] = "";
    HWND players = GetDlgItem(pages_[kStatusPage], ID_CMB_PLAYER);
    if (SendMessageA(players, CB_GETLBTEXTLEN, static_cast<WPARAM>(id), 0) < static_cast<LRESULT>(sizeof item))
        SendMessageA(players, CB_GETLBTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(item));
    addLog(playerFoundLine(playerName(item), playerLink(id)).c_str());
}

void DAROder::releasePlayerReader() {
    // A reader that is answering an expansion (its player may send us messages
    // while it waits) is destroyed only when that expansion is over.
    if (readingPlayer_ > 0 && playerReader_)
        retiredReaders_.push_back(std::move(playerReader_));
    playerReader_.reset();
}

bool DAROder::selectPlayer(int id) {
    if (id != 0) {
        if (!createPlayerReader(id)) {
            char name[30] = "";
            GetDlgItemTextA(pages_[kStatusPage], ID_CMB_PLAYER, name, sizeof name);
            showError(kNotFoundMessage, MB_ICONINFORMATION, {name});
        }
        return true;
    }
    if (!autoDetect_) {
        releasePlayerReader();
        return true;
    }
    // Highest id first: QCD also has a "Winamp v1.x" window and must win over Winamp.
    SendDlgItemMessageA(pages_[kStatusPage], ID_CMB_PLAYER, CB_SETCURSEL, 0, 0);
    releasePlayerReader();
    for (int candidate = kHighestPlayerId; candidate >= 1; --candidate) {
        // A reader that could not find its player is not worth creating.
        if (!playerMayBeRunning(candidate))
            continue;
        if (createPlayerReader(candidate)) {
            SendDlgItemMessageA(pages_[kStatusPage], ID_CMB_PLAYER, CB_SETCURSEL, static_cast<WPARAM>(candidate), 0);
            return true;
        }
        releasePlayerReader();
    }
    return true;
}

void DAROder::playerTick() {
    // A player that closed while nothing read it ends its session now, so the
    // next tick does not wait for the status cycle to notice.
    if (playerReader_ && playerReader_->hasPlayer() && !isPluginReader(*playerReader_) &&
        !IsWindow(playerReader_->playerHandle())) {
        ++readingPlayer_; // its player may send us messages while detect asks it
        playerReader_->detect();
        if (--readingPlayer_ == 0)
            retiredReaders_.clear();
    }
    if (playerReader_ && playerReader_->hasPlayer())
        return;
    if (autoDetect_)
        selectPlayer(0);
    else
        createPlayerReader(
            static_cast<int>(SendDlgItemMessageA(pages_[kStatusPage], ID_CMB_PLAYER, CB_GETCURSEL, 0, 0)));
}
