#pragma once
// Publishes the status in MSN Messenger as its now-playing text, and switches
// the user's MSN presence with the messenger's menu commands.
#include <windows.h>

#include "messengers/messenger_target.h"
#include "messengers/msn_payload.h"

#include <functional>

class CMsnTarget : public CMessengerTarget {
public:
    // MSN Messenger has no flood limit: every changed status is sent.
    static constexpr bool kFloodLimited = false;

    // chosenIcon: the icon category the user chose, asked at every setStatus.
    explicit CMsnTarget(std::function<MsnIcon()> chosenIcon)
        : CMessengerTarget(kFloodLimited), chosenIcon_(std::move(chosenIcon)) {}
    // Takes the now-playing text away from the window of the last setStatus.
    ~CMsnTarget() override;

    // The type is not used: the chosen icon takes its place.
    unsigned char setStatus(const char *text, int type) override;
    // The payload is UTF-16: wide is sent, and its changes count.
    unsigned char setUnicodeStatus(const char *text, std::u16string_view wide, int type) override;
    void applyStandardStatus(int i, const char *) override { setPresence(i); }
    void goAvailable() override;
    bool reachable() const override;
    // Standard status i (0 to 10).
    void setPresence(int i);
    void sendCommand(unsigned id);

private:
    HWND messengerWindow_ = nullptr;
    std::function<MsnIcon()> chosenIcon_;
};
