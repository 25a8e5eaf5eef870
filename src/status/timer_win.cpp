#include "app/daroder.h"
#include "app/frame.h"

void DAROder::onTimer(HWND window, UINT_PTR id) {
    switch (id & 0xFF) { // only the low 8 bits of an id count
    case TMR_CLOCK:
        watchConversations();
        clockTick();
        playerTick();
        break;
    case TMR_SET_STATUS:
        schimbaStatus();
        break;
    case TMR_PREVIEW:
        previewStatus();
        break;
    case TMR_FLOOD_CTL:
        floodTick();
        break;
    case TMR_MSG_ROTATE:
        nextMessageLine();
        break;
    case TMR_SAVE_SETTINGS:
        KillTimer(window, TMR_SAVE_SETTINGS); // once per change
        writeSettings(false);
        break;
    case TMR_PAGE_ENABLE:
        KillTimer(window, TMR_PAGE_ENABLE); // it runs once
        EnableWindow(pages_[kStatusPage], TRUE);
        break;
    case TMR_UPDATE_GIVE_UP:
        onUpdateGiveUp();
        break;
    }
}
