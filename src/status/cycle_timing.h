#pragma once
// How often the status cycle and the flood timer run. Free of Win32.
#include <cstdint>
#include <optional>

constexpr uint32_t kCycleMs = 1500;      // the status cycle
constexpr uint32_t kFloodTickMs = 5000;  // flood control counts one send off
constexpr uint32_t kShortestCycleMs = 10;

struct CycleTiming {
    uint32_t cycleMs;
    uint32_t floodMs;
};

// stored: the CycleMs setting when it holds a number (tests shorten the cycle
// with it). A number is held to kShortestCycleMs..kCycleMs; the flood timer
// keeps its ratio to the cycle, so flood control lets as many sends through
// per cycle as it does at the normal pace.
CycleTiming cycleTiming(std::optional<uint32_t> stored);

// The preview rides on the one-second tick: whether the tick at `now` (a
// millisecond count that may wrap) refreshes it. Each refresh moves `due` on
// by a cycle, so two ticks in three refresh it and it keeps the cycle's pace;
// a tick a little early counts, and one that came late is not caught up.
bool previewTickDue(uint32_t now, uint32_t &due);

// The longest period a window timer takes (the platform's USER_TIMER_MAXIMUM).
constexpr uint32_t kLongestTimerMs = 0x7FFFFFFF;

// The message rotation's period for the MsgInterval number of seconds, held
// to what a timer takes instead of wrapping round 32 bits.
uint32_t rotationMs(uint32_t seconds);
