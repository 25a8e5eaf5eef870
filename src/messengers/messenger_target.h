#pragma once
// What the Google Talk, MSN Messenger, Skype and Trillian targets share. Free of Win32.

// Results of setStatus.
namespace target_result {
constexpr unsigned char kSent = 0;
constexpr unsigned char kAbsent = 1;      // messenger not there (or, for Trillian, the bridge refused)
constexpr unsigned char kNothingSent = 2; // unchanged, or held back by flood control
} // namespace target_result

// Recent sends of a target: each send adds one, the flood timer takes one away.
class FloodCounter {
public:
    void add() {
        // Targets without a limit never look at it: it stops rather than wraps.
        if (count_ < 255)
            ++count_;
    }
    // Whether more than two sends are recent; unless peeking, one is counted off.
    bool tick(bool peek) {
        const bool over = count_ > 2;
        if (!peek && count_ > 0)
            --count_;
        return over;
    }

private:
    unsigned char count_ = 0;
};
