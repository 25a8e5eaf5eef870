#include "status/cycle_timing.h"

CycleTiming cycleTiming(std::optional<uint32_t> stored) {
    uint32_t cycle = stored.value_or(kCycleMs);
    if (cycle < kShortestCycleMs)
        cycle = kShortestCycleMs;
    else if (cycle > kCycleMs)
        cycle = kCycleMs;
    return {cycle, cycle * kFloodTickMs / kCycleMs};
}

uint32_t rotationMs(uint32_t seconds) {
    constexpr uint32_t kMsPerSecond = 1000;
    return seconds > kLongestTimerMs / kMsPerSecond ? kLongestTimerMs : seconds * kMsPerSecond;
}
