#include "players/player_selection.h"

#include "base/activity_log.h"
#include "players/media_session_reader.h"
#include "players/player_factory.h"
#include "players/push_readers.h"

CPlayerSelection::CPlayerSelection(PlayerHost host, Hooks hooks) : host_(std::move(host)), hooks_(std::move(hooks)) {}

bool CPlayerSelection::createPlayerReader(int id) {
    releasePlayerReader();
    playerReader_ = makePlayerReader(id, host_);
    const bool found = playerReader_ && playerReader_->hasPlayer();
    if (found)
        logPlayerFound(id);
    return found;
}

void CPlayerSelection::takePlayerReader(int id, std::unique_ptr<CPlayerReader> reader) {
    releasePlayerReader();
    playerReader_ = std::move(reader);
    logPlayerFound(id);
    hooks_.showPlayer(id);
}

void CPlayerSelection::logPlayerFound(int id) {
    addLog(playerFoundLine(playerName(hooks_.playerItem(id)), playerLink(id)).c_str());
}

void CPlayerSelection::releasePlayerReader() {
    // A reader that is answering an expansion (its player may send us messages
    // while it waits) is destroyed only when that expansion is over.
    if (readingPlayer_ > 0 && playerReader_)
        retiredReaders_.push_back(std::move(playerReader_));
    playerReader_.reset();
}

bool CPlayerSelection::selectPlayer(int id) {
    if (id != 0) {
        // One still being connected to is found by a later tick.
        if (!createPlayerReader(id) && !(playerReader_ && playerReader_->connecting()))
            hooks_.playerNotFound();
        return true;
    }
    if (!autoDetect_) {
        releasePlayerReader();
        return true;
    }
    // Highest id first: QCD also has a "Winamp v1.x" window and must win over Winamp.
    // The media session comes last, so every player read directly keeps priority.
    hooks_.showPlayer(0);
    releasePlayerReader();
    const bool preferPlaying = hooks_.preferPlaying && hooks_.preferPlaying();
    // Preferring the playing player, the first one found paused or stopped
    // waits until no later one plays.
    int pausedId = 0;
    std::unique_ptr<CPlayerReader> paused;
    for (int candidate : detectionOrder(!hooks_.includeMediaSession || hooks_.includeMediaSession())) {
        // A reader that could not find its player is not worth creating.
        if (!playerMayBeRunning(candidate, host_))
            continue;
        std::unique_ptr<CPlayerReader> reader = makePlayerReader(candidate, host_);
        if (!reader || !reader->hasPlayer())
            continue;
        if (!preferPlaying || countsAsPlaying(reader->playState())) {
            takePlayerReader(candidate, std::move(reader));
            return true;
        }
        if (!paused) {
            pausedId = candidate;
            paused = std::move(reader);
        }
    }
    if (paused)
        takePlayerReader(pausedId, std::move(paused));
    return true;
}

void CPlayerSelection::playerTick() {
    // A player that closed while nothing read it ends its session now, so the
    // next tick does not wait for the status cycle to notice.
    if (hasPlayer() && !isPluginReader(*playerReader_) && !isMediaSessionReader(*playerReader_) &&
        !IsWindow(playerReader_->playerHandle())) {
        Reading reading(*this); // its player may send us messages while detect asks it
        playerReader_->detect();
    }
    if (hasPlayer())
        return;
    if (autoDetect_)
        selectPlayer(0);
    else
        createPlayerReader(hooks_.chosenPlayer());
}
