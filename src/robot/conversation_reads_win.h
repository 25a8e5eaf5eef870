#pragma once
// Reading a conversation's text goes through the messenger's HTML document
// across processes, and any of those COM calls may never come back. Each read
// runs on a worker: a pass waits for it only briefly, later passes look again,
// and a read still out at its deadline abandons that window. The worker it
// hangs on is set aside, so other conversations are still read.
#include <windows.h>

#include "base/com_worker_win.h"

#include <memory>
#include <string>
#include <vector>

// How long one pass waits for a read: a hung read costs the window thread no more.
constexpr DWORD CONVERSATION_READ_WAIT_MS = 250;
// A read not back by then leaves its window unanswered.
constexpr DWORD CONVERSATION_READ_DEADLINE_MS = 5000;
// Workers still inside abandoned reads; with this many, further reads give no text.
constexpr size_t CONVERSATION_LATE_READS_MAX = 4;

class CConversationReads {
public:
    enum class Outcome { Read, Waiting, Late };

    CConversationReads() = default;
    CConversationReads(const CConversationReads &) = delete;
    CConversationReads &operator=(const CConversationReads &) = delete;

    // Starts reading window's text (see conversation_window::readText). Read:
    // text holds it, empty on any failure. Waiting: ask resume on a later pass.
    Outcome start(HWND window, HMODULE accessibilityLibrary, std::string &text);
    // The read start left waiting: Read as above, Waiting still, or Late once
    // its deadline passed (nothing is waiting any more).
    Outcome resume(std::string &text);
    bool waiting() const { return read_ != nullptr; }

private:
    struct Read;
    Outcome settle(std::string &text);

    std::unique_ptr<CComWorker> worker_;
    std::vector<std::unique_ptr<CComWorker>> late_;
    std::shared_ptr<Read> read_; // the read a later pass still waits for
    DWORD startedAt_ = 0;
};
