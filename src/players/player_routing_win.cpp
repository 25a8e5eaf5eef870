#include "app/daroder.h"

#include "players/message_readers.h"
#include "players/message_protocol.h"

// Player data pushed at the main window. Each row of the routing is added
// with the reader it feeds; until then the data is ignored.
void DAROder::onPlayerCopyData(HWND, const COPYDATASTRUCT &data) {
    // jetAudio's answers to the title request, sent while that request waits.
    if (data.dwData == JETAUDIO_TITLE_REPLY || data.dwData == JETAUDIO_ARTIST_REPLY) {
        if (auto *jetAudio = dynamic_cast<CJetAudioReader *>(playerReader_.get()))
            jetAudio->takeReply(data);
    }
}

void DAROder::onPlayerMessage(UINT, WPARAM, LPARAM) {}
