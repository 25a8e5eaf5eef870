#include "status/clock.h"

namespace {

bool isLeapYear(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(unsigned y, unsigned m) {
    static const unsigned char days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// Days since 1 January 1601 of a valid Gregorian date (days-from-civil with
// the era starting in March, so leap days fall at the end of the era year).
int64_t daysSince1601(unsigned y, unsigned m, unsigned d) {
    const int64_t yy = static_cast<int64_t>(y) - (m <= 2 ? 1 : 0);
    const int64_t era = yy / 400; // yy >= 1600, never negative
    const int64_t yoe = yy - era * 400;
    const int64_t mp = m > 2 ? m - 3 : m + 9;
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince0000_03_01 = era * 146097 + doe;
    // 1601-01-01 is day 584694 counted from 0000-03-01.
    return daysSince0000_03_01 - 584694;
}

} // namespace

bool fileTimeFromLocal(const LocalDateTime &t, uint64_t &fileTime) {
    if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > daysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.milliseconds > 999)
        return false;
    const uint64_t seconds = static_cast<uint64_t>(daysSince1601(t.year, t.month, t.day)) * 86400 +
                             t.hour * 3600u + t.minute * 60u + t.second;
    fileTime = seconds * FILE_TIME_UNITS_PER_SECOND + t.milliseconds * 10000u;
    return true;
}

uint32_t targetCount(const LocalDateTime &now, const TargetDate &target) {
    uint64_t nowTime = 0;
    if (!fileTimeFromLocal(now, nowTime))
        return 0;
    const LocalDateTime at{target.year, target.month, target.day, target.hour, target.minute, 0,
                           now.milliseconds};
    uint64_t targetTime = nowTime;
    fileTimeFromLocal(at, targetTime);
    const uint64_t diff = targetTime > nowTime ? targetTime - nowTime : nowTime - targetTime;
    return static_cast<uint32_t>(diff / FILE_TIME_UNITS_PER_SECOND);
}

uint32_t durationCount(unsigned days, unsigned hours, unsigned minutes) {
    const uint32_t count = days * 86400u + hours * 3600u + minutes * 60u;
    return count == 0 ? 1 : count;
}

ClockTick clockStep(uint32_t count, bool countUp, uint8_t mode) {
    if (count == 0)
        return {0, false};
    count = countUp ? count + 1 : count - 1;
    // The one-second timer drifts against the calendar: every 256 steps the
    // count is taken again from the target date. Not at 0, though: a finished
    // countdown would restart with however late the timer was.
    const bool resync = mode == CLOCK_MODE_TARGET && count != 0 && (count & 0xFF) == 0;
    return {count, resync};
}

unsigned secondsStep(unsigned value, bool isNumber) {
    return isNumber && value != 0 ? value : DEFAULT_SECONDS_STEP;
}

unsigned roundDownToStep(unsigned value, unsigned step) { return value - value % step; }

ClockFields clockFields(uint32_t count, unsigned step) {
    return {static_cast<uint16_t>(count / 86400), static_cast<uint16_t>(count / 3600 % 24),
            static_cast<uint16_t>(count / 60 % 60),
            static_cast<uint16_t>(roundDownToStep(count % 60, step))};
}
