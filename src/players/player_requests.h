#pragma once
// Requests to a player's windows and reads of its memory, for one refresh.
// A player that hangs must not hang the program: each request waits a bounded
// time, and once one goes unanswered the rest of the refresh is not sent.
#include <windows.h>

#include "base/handles.h"
#include "players/fields.h"

#include <cstdint>

constexpr UINT PLAYER_REQUEST_TIMEOUT_MS = 300;

class CPlayerRequests {
public:
    // Sends msg for field; after a time-out nothing more is sent and `none`
    // stands for the answer. A window that is gone answers 0, as SendMessage does.
    LRESULT send(PlayerField field, HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT none = 0);
    // A Winamp-protocol request (WM_USER, code in lParam). Its answers are
    // 32-bit numbers, whatever the width of LRESULT.
    int32_t winamp(PlayerField field, HWND window, LPARAM request, WPARAM argument = 0, int32_t none = 0);
    // The current entry's title: its index (125), its address (212), then up to
    // size bytes read there from process. False when unanswered or unreadable.
    bool winampTitle(HWND window, HANDLE process, char *buf, size_t size, size_t &got);

    bool timedOut() const { return timedOut_; }
    // After a time-out: the fields whose requests were never sent keep their
    // texts, and so does the track bar, which needs two answers.
    void holdUnreached(PlayerFieldBuffers &fields) const;

private:
    bool timedOut_ = false;
    uint16_t reached_ = 0;
};

// The process that owns window, opened for reading its memory; empty on failure.
UniqueKernelHandle openForReading(HWND window);
// Reads up to size bytes at address in process; got is what was read.
bool readPlayerMemory(HANDLE process, LRESULT address, char *buf, size_t size, size_t &got);
