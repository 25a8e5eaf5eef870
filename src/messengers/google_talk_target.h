#pragma once
// Publishes the status in Google Talk by operating its own status editor:
// a click on the status view opens it, WM_SETTEXT fills it and a lost-focus
// notification commits it.
#include <windows.h>

#include "messengers/messenger_target.h"

#include <optional>
#include <string>

class CGoogleTalkTarget {
public:
    CGoogleTalkTarget() = default;
    CGoogleTalkTarget(const CGoogleTalkTarget &) = delete;
    CGoogleTalkTarget &operator=(const CGoogleTalkTarget &) = delete;
    // Puts the status message back to "Available".
    virtual ~CGoogleTalkTarget();

    // text: single-byte, NUL-terminated; type: status type 0 to 5. Results in target_result.
    unsigned char setStatus(const char *text, int type);
    // The flood timer's tick; Google Talk has no limit, so nobody acts on the answer.
    bool floodTick(bool peek) { return flood_.tick(peek); }
    // The next setStatus sends even an unchanged text.
    void forgetLastText() { lastText_.reset(); }

private:
    HWND statusView_ = nullptr;
    unsigned char lastType_ = 0;
    FloodCounter flood_;
    std::optional<std::string> lastText_;
};
