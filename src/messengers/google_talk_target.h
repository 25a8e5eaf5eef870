#pragma once
// Publishes the status in Google Talk by operating its own status editor:
// a click on the status view opens it, WM_SETTEXT fills it and a lost-focus
// notification commits it.
#include <windows.h>

#include "messengers/messenger_target.h"

class CGoogleTalkTarget : public CMessengerTarget {
public:
    // Google Talk has no flood limit: every changed status is sent.
    static constexpr bool kFloodLimited = false;

    CGoogleTalkTarget() : CMessengerTarget(kFloodLimited) {}
    // Puts the status message back to "Available".
    ~CGoogleTalkTarget() override;

    unsigned char setStatus(const char *text, int type) override;
    // The standard status goes as its text.
    void applyStandardStatus(int, const char *text) override { setStatus(text, 0); }
    bool reachable() const override;

private:
    HWND statusView_ = nullptr;
};
