#include "status/cycle_timing.h"

CycleTiming cycleTiming(std::optional<uint32_t> stored) {
    uint32_t cycle = stored.value_or(kCycleMs);
    if (cycle < kShortestCycleMs)
        cycle = kShortestCycleMs;
    else if (cycle > kCycleMs)
        cycle = kCycleMs;
    return {cycle, cycle * kFloodTickMs / kCycleMs};
}

bool previewTickDue(uint32_t now, uint32_t &due) {
    constexpr int32_t kEarlyMs = 100; // a timer message may come a little before its second is whole
    if (static_cast<int32_t>(due - now) > kEarlyMs)
        return false;
    due += kCycleMs;
    if (static_cast<int32_t>(due - now) <= 0)
        due = now + kCycleMs;
    return true;
}

uint32_t rotationMs(uint32_t seconds) {
    constexpr uint32_t kMsPerSecond = 1000;
    return seconds > kLongestTimerMs / kMsPerSecond ? kLongestTimerMs : seconds * kMsPerSecond;
}
