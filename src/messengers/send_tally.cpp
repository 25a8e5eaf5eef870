#include "messengers/send_tally.h"

#include <algorithm>

namespace {
constexpr uint64_t kHourMs = 3600000;
}

SendTally::SendTally(bool floodLimited, uint32_t cycleMs, uint32_t floodMs)
    : floodLimited_(floodLimited), cycleMs_(std::max<uint32_t>(cycleMs, 1)), floodMs_(std::max<uint32_t>(floodMs, 1)),
      gate_(floodLimited) {}

void SendTally::cycle(uint64_t ms, std::string_view text, int type) {
    if (!start_) {
        start_ = ms;
        nextFloodTick_ = ms + floodMs_;
    }
    for (; ms >= nextFloodTick_; nextFloodTick_ += floodMs_)
        gate_.floodTick(false);
    while (!sends_.empty() && ms - sends_.front() >= kHourMs)
        sends_.pop_front();

    if (!gate_.lets(text, type))
        return;
    gate_.sent(text, type);
    sends_.push_back(ms);
}

uint32_t SendTally::perHour(uint64_t ms) const {
    if (!start_ || ms < *start_)
        return 0;
    uint64_t recent = 0;
    for (auto it = sends_.rbegin(); it != sends_.rend() && ms - *it < kHourMs; ++it)
        ++recent;
    if (recent > 0 && ms - *start_ < kHourMs)
        --recent; // the first send, still within the hour
    const uint64_t span = std::min(kHourMs, ms - *start_ + cycleMs_);
    return static_cast<uint32_t>(recent * kHourMs / span);
}

void SendTally::reset() {
    *this = SendTally(floodLimited_, cycleMs_, floodMs_);
}

std::string ratesLine(const std::vector<std::pair<std::string, uint32_t>> &rates) {
    std::string line;
    std::vector<bool> listed(rates.size());
    for (size_t i = 0; i < rates.size(); ++i) {
        if (listed[i])
            continue;
        if (!line.empty())
            line += "; ";
        line += std::to_string(rates[i].second) + "/h";
        for (size_t j = i; j < rates.size(); ++j)
            if (!listed[j] && rates[j].second == rates[i].second) {
                listed[j] = true;
                line += ' ' + rates[j].first;
            }
    }
    return line;
}
