#pragma once
// The countdown and count-up clock: its mode and count, moved by the
// one-second tick and set by the status page's clock buttons.
#include "status/clock.h"

#include <cstdint>

class CStatusView;

class CStatusClock {
public:
    explicit CStatusClock(CStatusView &view) : view_(view) {}
    CStatusClock(const CStatusClock &) = delete;
    CStatusClock &operator=(const CStatusClock &) = delete;
    virtual ~CStatusClock() = default;

    uint32_t count() const { return count_; }
    ClockMode mode() const { return clockMode_; }

    // The count from the page's fields for the current mode.
    void recalcCount();
    void clockTick();
    void startFromTarget();
    void startFromDuration();
    void startFromZero();

private:
    CStatusView &view_;
    ClockMode clockMode_ = CLOCK_MODE_NONE;
    uint32_t count_ = 0;
};
