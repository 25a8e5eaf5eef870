#pragma once
// How many updates a messenger would get per hour: the previewed text of each
// status cycle run through the same SendGate as the messenger's target. Free of Win32.
#include "messengers/messenger_target.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SendTally {
public:
    // A flood-limited tally refuses sends while more than two are recent, as
    // the Yahoo! Messenger and Skype targets do.
    explicit SendTally(bool floodLimited, uint32_t cycleMs = 1500, uint32_t floodMs = 5000);

    // One status cycle at `ms` (a steady clock) handing over `text` with `type`.
    void cycle(uint64_t ms, std::string_view text, int type);
    // Sends of the last hour after the first one, which any template costs
    // once; before a whole hour has passed, the rate so far carried over to an hour.
    uint32_t perHour(uint64_t ms) const;
    void reset();

private:
    bool floodLimited_;
    uint32_t cycleMs_;
    uint32_t floodMs_;
    SendGate gate_;
    std::optional<uint64_t> start_;
    uint64_t nextFloodTick_ = 0;
    std::deque<uint64_t> sends_;
};

// Messengers and their updates per hour, grouped by rate in the order given:
// "720/h Y! Skype; 2400/h GT MSN". Empty for no messenger.
std::string ratesLine(const std::vector<std::pair<std::string, uint32_t>> &rates);
