#pragma once
// Publishes the status in MSN Messenger as its now-playing text, and switches
// the user's MSN presence with the messenger's menu commands.
#include <windows.h>

#include "messengers/messenger_target.h"

#include <optional>
#include <string>

class CMsnTarget {
public:
    // iconCombo: the MSN icon combo, read at every setStatus for the icon category.
    explicit CMsnTarget(HWND iconCombo) : iconCombo_(iconCombo) {}
    CMsnTarget(const CMsnTarget &) = delete;
    CMsnTarget &operator=(const CMsnTarget &) = delete;
    // Takes the now-playing text away from the window of the last setStatus.
    virtual ~CMsnTarget();

    // text: single-byte, NUL-terminated. The type is not used: the icon combo
    // takes its place. Results in target_result.
    unsigned char setStatus(const char *text, int type);
    // Standard status i (0 to 10).
    void setPresence(int i);
    void sendCommand(unsigned id);
    // The flood timer's tick; MSN Messenger has no limit, so nobody acts on the answer.
    bool floodTick(bool peek) { return flood_.tick(peek); }
    // The next setStatus sends even an unchanged text.
    void forgetLastText() { lastText_.reset(); }

private:
    HWND messengerWindow_ = nullptr;
    unsigned char lastCategory_ = 0;
    FloodCounter flood_;
    std::optional<std::string> lastText_;
    HWND iconCombo_;
};
