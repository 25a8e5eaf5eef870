#pragma once
// What every messenger target shares: the results of setStatus, flood control,
// change-only sending and the one interface its owner drives. Free of Win32.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Change-only sending and flood control, as every target and the per-hour
// tally apply them: a text goes out when it or its type changed and, where
// floods are limited, while at most two sends are recent.
class SendGate {
public:
    explicit SendGate(bool floodLimited) : floodLimited_(floodLimited) {}

    // Whether text with type differs from the last one sent.
    bool changed(std::string_view text, int type) const {
        return !lastText_ || *lastText_ != text || lastType_ != type;
    }
    // Whether flood control lets a send through now. A text held back is
    // forgotten, so that it goes out once it may, even unchanged.
    bool admits() {
        if (!floodLimited_ || !flood_.tick(true))
            return true;
        lastText_.reset();
        return false;
    }
    // changed() and admits() together: the usual way in.
    bool lets(std::string_view text, int type) { return changed(text, type) && admits(); }
    void sent(std::string_view text, int type) {
        flood_.add();
        lastText_ = std::string(text);
        lastType_ = type;
    }
    // The next text is sent even when unchanged.
    void forget() { lastText_.reset(); }
    bool floodTick(bool peek) { return flood_.tick(peek); }

private:
    bool floodLimited_;
    FloodCounter flood_;
    std::optional<std::string> lastText_;
    int lastType_ = 0;
};

// One messenger as its owner sees it. A target is made when its messenger is
// switched on and destroyed when it is switched off (Yahoo! Messenger's lives
// for the whole run); its destructor puts the messenger back as it found it.
class CMessengerTarget {
public:
    CMessengerTarget(const CMessengerTarget &) = delete;
    CMessengerTarget &operator=(const CMessengerTarget &) = delete;
    virtual ~CMessengerTarget() = default;

    // text: single-byte, NUL-terminated; type: status type 0 to 5. Results in target_result.
    virtual unsigned char setStatus(const char *text, int type) = 0;
    // The same status with its UTF-16 form, for a messenger that takes Unicode;
    // the others get the single-byte text.
    virtual unsigned char setUnicodeStatus(const char *text, std::u16string_view, int type) {
        return setStatus(text, type);
    }
    // Publishing has stopped (the user stopped it, or chose another mode).
    virtual void publishingStopped() {}
    // Standard status i (0 to 9) with its text, as the status page's standard mode chooses it.
    virtual void applyStandardStatus(int, const char *) {}
    // Back to Available, as the status page's available mode asks.
    virtual void goAvailable() {}
    // A target kept for the whole run is switched by this flag instead of being made and destroyed.
    virtual void setEnabled(bool) {}
    virtual bool isEnabled() const { return true; }
    // Whether the messenger can be reached now, for the detection report.
    virtual bool reachable() const = 0;
    // Messages a messenger sends the main window: whether msg is one for this
    // target, and its handling, whose result the main window answers with.
    virtual bool takesMessage(unsigned) const { return false; }
    virtual std::intptr_t onMessage(unsigned, std::uintptr_t, std::intptr_t) { return 0; }

    // The flood timer's tick: whether more than two sends are recent; unless peeking, one is counted off.
    bool floodTick(bool peek) { return gate_.floodTick(peek); }
    // The next setStatus sends even an unchanged text.
    void forgetLastText() { gate_.forget(); }

protected:
    explicit CMessengerTarget(bool floodLimited) : gate_(floodLimited) {}
    SendGate gate_;
};
