#pragma once
// Publishes the status in Trillian through the bridge library Ostrevan and
// its one entry, MyTrill_SetStatus, called on the bridge's worker.
#include <windows.h>

#include "base/bridge_library_win.h"
#include "messengers/messenger_target.h"

namespace trillian {
constexpr char kBridgeFile[] = "Ostrevan.dll"; // beside the program, nowhere else
constexpr char kBridgeEntry[] = "MyTrill_SetStatus";
constexpr char kBridgeMissing[] = "Ostrevan Library not found. Please reinstall Quorvel";
// A call not back by then has failed; the bridge counts as absent until it is.
constexpr DWORD kBridgeCallMs = 250;
} // namespace trillian

class CTrillianTarget : public CMessengerTarget {
public:
    // Trillian has no flood limit: every changed status is sent.
    static constexpr bool kFloodLimited = false;

    // Loads the bridge; when it is missing, says so in a message box.
    CTrillianTarget();
    // Puts the status back to "Available", then unloads the bridge (once a
    // late call has left it).
    ~CTrillianTarget() override;

    // kAbsent also when the bridge reports a failure or is late.
    unsigned char setStatus(const char *text, int type) override;
    // The standard status goes as its text.
    void applyStandardStatus(int, const char *text) override { setStatus(text, 0); }
    bool reachable() const override { return bridgeLoaded(); }
    bool bridgeLoaded() const { return entry_ != nullptr; }

private:
    using SetStatusEntry = int(WINAPI *)(const char *text, int zero);

    bool bridgeTook(const char *text);

    CBridgeLibrary bridge_{trillian::kBridgeFile};
    SetStatusEntry entry_ = nullptr;
};
