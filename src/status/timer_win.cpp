#include "app/daroder.h"
#include "app/frame.h"

void DAROder::onTimer(HWND window, UINT_PTR id) {
    switch (id) {
    case TMR_CLOCK:
        playerTick();
        break;
    case TMR_PAGE_ENABLE:
        KillTimer(window, TMR_PAGE_ENABLE);
        EnableWindow(pages[kStatusPage], TRUE);
        break;
    }
}
