// libFuzzer harness: the clock's target date and duration come from edit
// boxes and the registry, so any number may reach the calendar arithmetic.
#include "status/clock.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Small numbers most of the time, so that real dates come up.
unsigned field(FuzzedDataProvider &in, unsigned usual) {
    return in.ConsumeBool() ? in.ConsumeIntegral<unsigned>() : in.ConsumeIntegralInRange<unsigned>(0, usual);
}

LocalDateTime takeTime(FuzzedDataProvider &in) {
    const unsigned year = in.ConsumeBool() ? in.ConsumeIntegralInRange<unsigned>(1590, 1620)
                          : in.ConsumeBool() ? in.ConsumeIntegralInRange<unsigned>(30810, 30840)
                                             : field(in, 40000);
    return {year, field(in, 13), field(in, 32), field(in, 24), field(in, 60), field(in, 60), field(in, 1000)};
}

// The same moment one day later, when the calendar has one.
bool nextDay(LocalDateTime t, LocalDateTime &next) {
    uint64_t unused;
    next = t;
    ++next.day;
    if (fileTimeFromLocal(next, unused))
        return true;
    next.day = 1;
    if (++next.month > 12) {
        next.month = 1;
        ++next.year;
    }
    return fileTimeFromLocal(next, unused);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    const LocalDateTime now = takeTime(in);
    const TargetDate target{field(in, 40000), field(in, 13), field(in, 32), field(in, 24), field(in, 60)};

    // Each valid date is one day after the one before it: a gap or an overlap
    // in the calendar shows up at a month or year end.
    uint64_t time = 7;
    const bool valid = fileTimeFromLocal(now, time);
    if (!valid && time != 7)
        std::abort();
    LocalDateTime next;
    if (valid && nextDay(now, next)) {
        uint64_t later = 0;
        fileTimeFromLocal(next, later);
        if (later - time != 86400 * FILE_TIME_UNITS_PER_SECOND)
            std::abort();
    }
    if (valid && now.year == 1601 && now.month == 1 && now.day == 1 &&
        time != (now.hour * 3600ull + now.minute * 60 + now.second) * FILE_TIME_UNITS_PER_SECOND +
                    now.milliseconds * 10000ull)
        std::abort();

    // A target or a now that is no date counts 0.
    const uint32_t count = targetCount(now, target);
    uint64_t at = time;
    if (valid)
        fileTimeFromLocal({target.year, target.month, target.day, target.hour, target.minute, 0, now.milliseconds}, at);
    const uint64_t diff = at > time ? at - time : time - at;
    if (count != static_cast<uint32_t>(diff / FILE_TIME_UNITS_PER_SECOND) || (!valid && count != 0))
        std::abort();

    const unsigned days = field(in, 1000), hours = field(in, 100), minutes = field(in, 1000);
    const uint32_t duration = durationCount(days, hours, minutes);
    const uint32_t seconds = days * 86400u + hours * 3600u + minutes * 60u;
    if (duration != (seconds ? seconds : 1))
        std::abort();

    // Ticks move the count by one, never through 0, and resync only on target dates.
    const uint32_t start = in.ConsumeBool() ? duration : in.ConsumeIntegral<uint32_t>();
    const bool up = in.ConsumeBool();
    const auto mode = in.ConsumeIntegral<uint8_t>();
    const ClockTick tick = clockStep(start, up, mode);
    if (start == 0 ? tick.count != 0 || tick.resync : tick.count != (up ? start + 1 : start - 1))
        std::abort();
    if (tick.resync && (mode != CLOCK_MODE_TARGET || tick.count % 256 != 0 || tick.count == 0))
        std::abort();

    // %rD% %rH% %rM% %rS% put the count back together, seconds down to the step.
    const unsigned step = secondsStep(field(in, 100), in.ConsumeBool());
    const ClockFields f = clockFields(tick.count, step);
    const uint64_t shown = f.days * 86400ull + f.hours * 3600ull + f.minutes * 60ull + f.seconds;
    if (step == 0 || f.hours > 23 || f.minutes > 59 || shown > tick.count || tick.count - shown >= step ||
        f.seconds % step != 0)
        std::abort();
    return 0;
}
