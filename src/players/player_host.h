#pragma once
// What the readers take from the program around them. Their owner hands it to
// each reader it makes, so no reader looks the program up itself.
#include <windows.h>

#include "base/top_windows.h"
#include "players/fields.h"
#include "players/push_payloads.h"

#include <cstdint>
#include <functional>

// The paused and stopped texts, at most 99 characters each.
struct StateTexts {
    char paused[STATE_TEXT_MAX + 1] = "";
    char stopped[STATE_TEXT_MAX + 1] = "";
};

class CMediaBridge;

struct PlayerHost {
    // The window the players reply to and push their data at; may give null.
    std::function<HWND()> replyWindow;
    // Read each time a reader reports the play state.
    std::function<void(StateTexts &)> stateTexts;
    // The Windows Media Player bridge; null when its library or entry is missing.
    CMediaBridge *mediaBridge = nullptr;
    // Shared by every Zoom Player reader for the whole run.
    ZoomPlayerTrack zoomTrack;
    // The desktop's windows, shared with the rest of the one-second tick; null
    // has each probe list them afresh.
    CTopWindows *windows = nullptr;

    HWND replyTarget() const { return replyWindow ? replyWindow() : nullptr; }
    StateTexts currentStateTexts() const {
        StateTexts texts;
        if (stateTexts)
            stateTexts(texts);
        texts.paused[STATE_TEXT_MAX] = '\0';
        texts.stopped[STATE_TEXT_MAX] = '\0';
        return texts;
    }
};
