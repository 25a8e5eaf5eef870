#include "base/activity_log.h"
#include "app/daroder.h"
#include "status/clock.h"
#include "ui/control_ids.h"

namespace {
unsigned fieldNumber(HWND page, int id) {
    return GetDlgItemInt(page, id, nullptr, FALSE); // no number counts as 0
}
} // namespace

void DAROder::recalcCount(HWND page) {
    if (clockMode_ == CLOCK_MODE_TARGET) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        const LocalDateTime local{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                                  now.wMilliseconds};
        const TargetDate target{fieldNumber(page, ID_EDT_TGYEAR), fieldNumber(page, ID_EDT_TGMONTH),
                                fieldNumber(page, ID_EDT_TGDAY), fieldNumber(page, ID_EDT_TGHOUR),
                                fieldNumber(page, ID_EDT_TGMIN)};
        count_ = targetCount(local, target);
    } else {
        count_ = durationCount(fieldNumber(page, ID_EDT_CDDAYS), fieldNumber(page, ID_EDT_CDHOURS),
                              fieldNumber(page, ID_EDT_CDMINS));
    }
    const BOOL editable = clockMode_ != CLOCK_MODE_TARGET;
    for (int id : {ID_EDT_TGYEAR, ID_EDT_TGMONTH, ID_EDT_TGDAY, ID_EDT_TGHOUR, ID_EDT_TGMIN, ID_BTN_SETTARGET})
        EnableWindow(GetDlgItem(page, id), editable);
}

void DAROder::clockTick() {
    HWND page = pages_[kStatusPage];
    const bool countUp = IsDlgButtonChecked(page, ID_CHK_COUNTUP) == BST_CHECKED;
    const ClockTick tick = clockStep(count_, countUp, clockMode_);
    count_ = tick.count;
    if (tick.resync) {
        recalcCount(page);
        addLog("Recalculated count time difference...");
    }
}
