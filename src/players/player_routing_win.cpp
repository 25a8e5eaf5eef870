#include "players/player_selection.h"

#include "players/message_protocol.h"
#include "players/message_readers.h"
#include "players/push_protocol.h"
#include "players/push_readers.h"

#include <type_traits>

namespace {

constexpr int kFoobarId = 3, kRadLightId = 14;

template <typename Reader> Reader *readerAs(CPlayerReader *reader) { return dynamic_cast<Reader *>(reader); }

} // namespace

// Player data pushed at the main window, each kind to the reader it feeds
// and only while its condition holds; anything else is ignored.
void CPlayerSelection::onPlayerCopyData(HWND sender, const COPYDATASTRUCT &data) {
    const int selection = hooks_.chosenPlayer();
    switch (data.dwData) {
    case FOOBAR_TRACK_DATA:
        if (selection == kFoobarId)
            if (auto *reader = readerAs<CFoobarReader>(playerReader_.get()))
                reader->onTrack(sender, data);
        break;
    case RADLIGHT_TRACK_DATA:
        if (selection == kRadLightId)
            if (auto *reader = readerAs<CRadLightReader>(playerReader_.get()))
                reader->onTrack(sender, data);
        break;
    case TCMP_TRACK_DATA:
        if (auto *reader = readerAs<CTcmpReader>(playerReader_.get()))
            reader->onTrack(sender, data);
        break;
    case JETAUDIO_TITLE_REPLY:
    case JETAUDIO_ARTIST_REPLY:
        // jetAudio's answers to the title request, sent while that request waits.
        if (auto *reader = readerAs<CJetAudioReader>(playerReader_.get()))
            if (sameProcess(sender, reader->playerHandle()))
                reader->takeReply(data);
        break;
    }
}

void CPlayerSelection::onPlayerMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const bool hadPlayer = hasPlayer();
    // foobar2000 and RadLight announce themselves: their status message takes
    // the place of a reader without a player, when auto-detection is on or the
    // combo names that player already.
    auto pluginReader = [&](auto *kind, int id) {
        using Reader = std::remove_pointer_t<decltype(kind)>;
        const int selection = hooks_.chosenPlayer();
        if (!hasPlayer() && (autoDetect_ || selection == id)) {
            releasePlayerReader();
            playerReader_ = std::make_unique<Reader>(host_);
            hooks_.showPlayer(id);
            return readerAs<Reader>(playerReader_.get());
        }
        return selection == id ? readerAs<Reader>(playerReader_.get()) : nullptr;
    };
    switch (msg) {
    case FOOBAR_STATUS_MESSAGE:
        if (auto *reader = pluginReader(static_cast<CFoobarReader *>(nullptr), kFoobarId))
            reader->onStatus(wParam, lParam);
        break;
    case RADLIGHT_STATUS_MESSAGE:
        if (auto *reader = pluginReader(static_cast<CRadLightReader *>(nullptr), kRadLightId))
            reader->onStatus(wParam, lParam);
        break;
    case ZOOM_NOTIFY_MESSAGE:
        if (auto *reader = readerAs<CZoomPlayerReader>(playerReader_.get()))
            reader->onNotify(wParam, lParam);
        break;
    }
    if (!hadPlayer && hasPlayer())
        logPlayerFound(hooks_.chosenPlayer());
}
