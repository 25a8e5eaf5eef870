#pragma once
// How soon the robot answers the same sender again. Two robots, or a robot
// and an echo, would otherwise answer each other for ever: every reply opens
// a new conversation window on the other side.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t ANSWER_PACE_DEFAULT_SECONDS = 300;
constexpr uint32_t ANSWER_PACE_MAX_SECONDS = 24 * 60 * 60;
// Senders remembered at once; past this the one answered longest ago is forgotten.
constexpr size_t ANSWER_PACE_SENDERS_MAX = 256;

class CAnswerPace {
public:
    // seconds: the time after an answer in which the same sender is not
    // answered again, at most ANSWER_PACE_MAX_SECONDS; 0 answers every time.
    explicit CAnswerPace(uint32_t seconds = ANSWER_PACE_DEFAULT_SECONDS) { setSeconds(seconds); }

    void setSeconds(uint32_t seconds);
    uint32_t seconds() const { return windowMs_ / 1000; }

    // Whether senderId may be answered at nowMs, a millisecond tick that may
    // wrap (GetTickCount). When it may, the answer is counted from nowMs; a
    // refused claim does not prolong the wait.
    bool claim(std::string_view senderId, uint32_t nowMs);

private:
    struct Answered {
        std::string id;
        uint32_t atMs;
    };
    std::vector<Answered> answered_; // oldest first
    uint32_t windowMs_ = 0;
};
