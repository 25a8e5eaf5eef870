#pragma once
// Arithmetic of the countdown and count-up clock: the count is one unsigned
// 32-bit number of seconds that the one-second tick moves down or up.
#include <cstdint>

enum ClockMode : uint8_t {
    CLOCK_MODE_NONE = 0,     // after "Start from 0", and before the settings are loaded
    CLOCK_MODE_TARGET = 1,   // time left until (or elapsed since) a target date
    CLOCK_MODE_DURATION = 2, // countdown of a duration
};

// Calendar fields of a local time, as the platform's SYSTEMTIME holds them.
struct LocalDateTime {
    unsigned year, month, day, hour, minute, second, milliseconds;
};

// The five target-date fields of the status page (a field without a number is 0).
struct TargetDate {
    unsigned year, month, day, hour, minute;
};

constexpr uint64_t FILE_TIME_UNITS_PER_SECOND = 10000000;

// The platform's file time of a calendar time: 100-ns units since 1 January
// 1601, with the validity rules of SystemTimeToFileTime (years 1601 to 30827).
// Returns false for a date that does not exist, leaving fileTime untouched.
bool fileTimeFromLocal(const LocalDateTime &t, uint64_t &fileTime);

// Count for the target date: |target - now| in whole seconds, kept in 32 bits.
// The target takes now's milliseconds and second 0; a target that is no valid
// date counts as now, so the count is 0.
uint32_t targetCount(const LocalDateTime &now, const TargetDate &target);

// Count for a duration; the clock never starts a countdown from 0, so 0 gives 1.
uint32_t durationCount(unsigned days, unsigned hours, unsigned minutes);

// One tick of the one-second timer.
struct ClockTick {
    uint32_t count;
    bool resync; // recalculate the count from the target date and log it
};
ClockTick clockStep(uint32_t count, bool countUp, uint8_t mode);

// Seconds step of %cS% and %rS%: the options page's number, 25 when that is
// 0 or not a number.
constexpr unsigned DEFAULT_SECONDS_STEP = 25;
unsigned secondsStep(unsigned value, bool isNumber);
// value - (value mod step); step must not be 0.
unsigned roundDownToStep(unsigned value, unsigned step);

// What %rD% %rH% %rM% %rS% show, as the 16-bit numbers they are formatted from.
struct ClockFields {
    uint16_t days, hours, minutes, seconds;
};
ClockFields clockFields(uint32_t count, unsigned step);
