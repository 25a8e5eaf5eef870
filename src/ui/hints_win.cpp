#include "app/daroder.h"
#include "ui/language.h"
#include "ui/tooltip.h"

void DAROder::showHint(HWND control, int n) {
    const auto i = static_cast<uint8_t>(n);
    toolTip->showBalloon(control, languageTable->balloonTitle(i), languageTable->balloonText(i));
}

void DAROder::restoreTip(HWND control, int n) {
    toolTip->hideBalloon(control, languageTable->tip(static_cast<uint8_t>(n)));
}
