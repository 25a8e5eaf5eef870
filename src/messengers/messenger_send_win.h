#pragma once
// Every message to another program goes through here: a hung or stalled
// messenger costs a bounded wait, never Quorvel itself.
#include <windows.h>

constexpr UINT kMessengerTimeoutMs = 1000;

// SendMessageTimeoutA, aborted at once when the receiver is hung. True when
// the receiver took the message in time; its answer then goes to *answer.
bool sendToMessenger(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT *answer = nullptr);

// The same to every top-level window, the bound holding for each. Messages
// sent to this thread meanwhile wait until it returns: an answer must not
// reach the main window before its owner has stored the object that broadcast.
void broadcastToMessengers(UINT msg, WPARAM wParam, LPARAM lParam);
