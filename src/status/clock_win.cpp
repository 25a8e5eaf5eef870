#include "status/status_clock.h"

#include "base/activity_log.h"
#include "status/status_view.h"

#include <windows.h>

void CStatusClock::recalcCount() {
    if (clockMode_ == CLOCK_MODE_TARGET) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        const LocalDateTime local{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                                  now.wMilliseconds};
        count_ = targetCount(local, view_.targetDate());
    } else {
        const DurationFields d = view_.duration();
        count_ = durationCount(d.days, d.hours, d.minutes);
    }
    view_.lockTargetDate(clockMode_ == CLOCK_MODE_TARGET);
}

void CStatusClock::clockTick() {
    const ClockTick tick = clockStep(count_, view_.countUp(), clockMode_);
    count_ = tick.count;
    if (tick.resync) {
        recalcCount();
        addLog("Recalculated count time difference...");
    }
}

void CStatusClock::startFromTarget() {
    clockMode_ = CLOCK_MODE_TARGET;
    recalcCount();
}

void CStatusClock::startFromDuration() {
    clockMode_ = CLOCK_MODE_DURATION;
    recalcCount();
}

void CStatusClock::startFromZero() {
    if (clockMode_ == CLOCK_MODE_TARGET)
        view_.lockTargetDate(false);
    clockMode_ = CLOCK_MODE_NONE;
    count_ = 1;
}
