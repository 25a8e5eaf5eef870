#include "app/daroder.h"
#include "ui/language.h"
#include "ui/tooltip.h"

void DAROder::showHint(HWND control, int n) {
    const auto i = static_cast<uint8_t>(n);
    toolTip_->showBalloon(control, languageTable_->balloonTitle(i), languageTable_->balloonText(i));
}

void DAROder::restoreTip(HWND control, int n) {
    toolTip_->hideBalloon(control, languageTable_->tip(static_cast<uint8_t>(n)));
}
