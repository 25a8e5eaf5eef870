#include "robot/answer_pace.h"

#include <algorithm>

void CAnswerPace::setSeconds(uint32_t seconds) {
    windowMs_ = std::min(seconds, ANSWER_PACE_MAX_SECONDS) * 1000;
    answered_.clear();
}

bool CAnswerPace::claim(std::string_view senderId, uint32_t nowMs) {
    if (windowMs_ == 0)
        return true;
    // Unsigned differences stay right across the tick's wrap.
    answered_.erase(std::remove_if(answered_.begin(), answered_.end(),
                                   [&](const Answered &a) { return nowMs - a.atMs >= windowMs_; }),
                    answered_.end());
    if (std::any_of(answered_.begin(), answered_.end(), [&](const Answered &a) { return a.id == senderId; }))
        return false;
    if (answered_.size() == ANSWER_PACE_SENDERS_MAX)
        answered_.erase(answered_.begin());
    answered_.push_back({std::string(senderId), nowMs});
    return true;
}
