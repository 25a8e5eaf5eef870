#pragma once
// Every message to another program goes through here: a hung or stalled
// messenger costs a bounded wait, never Quorvel itself.
#include <windows.h>

// Half a second: while a send waits, the user's input and the timers wait too,
// and they must be taken within a second whichever messenger hangs.
constexpr UINT kMessengerTimeoutMs = 500;
// What a whole broadcast may wait, however many windows do not answer.
constexpr DWORD kBroadcastBudgetMs = 500;

// SendMessageTimeoutA, aborted at once when the receiver is hung. True when
// the receiver took the message in time; its answer then goes to *answer.
bool sendToMessenger(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT *answer = nullptr);

// The same to every top-level window of another process, the windows
// together waited for at most kBroadcastBudgetMs; those left once it is spent
// get the message without a wait, as do unanswered, a window known not to
// answer just now, and the other windows of its thread. Messages sent to this thread meanwhile wait until it
// returns: an answer must not reach the main window before its owner has
// stored the object that broadcast.
void broadcastToMessengers(UINT msg, WPARAM wParam, LPARAM lParam, HWND unanswered = nullptr);
