#pragma once
// Publishes the status in Trillian through the bridge library Ostrevan and
// its one entry, MyTrill_SetStatus.
#include <windows.h>

#include "base/handles.h"
#include "messengers/messenger_target.h"

namespace trillian {
constexpr char kBridgeFile[] = "Ostrevan.dll"; // beside the program, nowhere else
constexpr char kBridgeEntry[] = "MyTrill_SetStatus";
constexpr char kBridgeMissing[] = "Ostrevan Library not found. Please reinstall Quorvel";
} // namespace trillian

class CTrillianTarget : public CMessengerTarget {
public:
    // Trillian has no flood limit: every changed status is sent.
    static constexpr bool kFloodLimited = false;

    // Loads the bridge; when it is missing, says so in a message box.
    CTrillianTarget();
    // Puts the status back to "Available", then unloads the bridge.
    ~CTrillianTarget() override;

    // kAbsent also when the bridge reports a failure.
    unsigned char setStatus(const char *text, int type) override;
    // The standard status goes as its text.
    void applyStandardStatus(int, const char *text) override { setStatus(text, 0); }
    bool reachable() const override { return bridgeLoaded(); }
    bool bridgeLoaded() const { return entry_ != nullptr; }

private:
    using SetStatusEntry = int(WINAPI *)(const char *text, int zero);

    UniqueModule library_;
    SetStatusEntry entry_ = nullptr;
};
