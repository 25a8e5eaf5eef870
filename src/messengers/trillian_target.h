#pragma once
// Publishes the status in Trillian through the bridge library Ostrevan and
// its one entry, MyTrill_SetStatus.
#include <windows.h>

#include "base/handles.h"
#include "messengers/messenger_target.h"

#include <optional>
#include <string>

namespace trillian {
constexpr char kBridgeFile[] = "Ostrevan.dll"; // beside the program, nowhere else
constexpr char kBridgeEntry[] = "MyTrill_SetStatus";
constexpr char kBridgeMissing[] = "Ostrevan Library not found. Please reinstall Quorvel";
} // namespace trillian

class CTrillianTarget {
public:
    // Loads the bridge; when it is missing, says so in a message box.
    CTrillianTarget();
    CTrillianTarget(const CTrillianTarget &) = delete;
    CTrillianTarget &operator=(const CTrillianTarget &) = delete;
    // Puts the status back to "Available", then unloads the bridge.
    virtual ~CTrillianTarget();

    // text: single-byte, NUL-terminated; type: status type 0 to 5. Results in
    // target_result; kAbsent also when the bridge reports a failure.
    unsigned char setStatus(const char *text, int type);
    // The flood timer's tick; Trillian has no limit, so nobody acts on the answer.
    bool floodTick(bool peek) { return flood_.tick(peek); }
    // The next setStatus sends even an unchanged text.
    void forgetLastText() { lastText_.reset(); }
    bool bridgeLoaded() const { return entry_ != nullptr; }

private:
    using SetStatusEntry = int(WINAPI *)(const char *text, int zero);

    unsigned char lastType_ = 0;
    UniqueModule library_;
    SetStatusEntry entry_ = nullptr;
    FloodCounter flood_;
    std::optional<std::string> lastText_;
};
