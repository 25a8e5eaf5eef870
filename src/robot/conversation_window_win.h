#pragma once
// Yahoo! Messenger's conversation windows as the robot drives them from
// outside: finding them, reading their title and text, typing and sending a
// reply, the note, minimising and closing. Every message to the messenger is
// bounded in time, so a hung window costs at most that bound.
#include <windows.h>

#include <string>

namespace conversation_window {

// How long one message to a conversation window may take.
constexpr UINT kReadTimeoutMs = 1000;
constexpr UINT kSendTimeoutMs = 1000;

constexpr char kWindowClass[] = "IMClass";

// The next top-level "IMClass" window after after (null: the first).
HWND next(HWND after);
// The title, at most TITLE_MAX characters.
std::string readTitle(HWND window);
// "YIMInputWindow", else "richedit20a"; null when there is neither.
HWND inputBox(HWND window);
// The text of the HTML view through OLEACC's ObjectFromLresult, converted to
// the ANSI code page and cut to CONVERSATION_TEXT_MAX; empty on any failure.
std::string readText(HWND window, HMODULE accessibilityLibrary);

// False when the window did not take the message within its bound: the
// caller leaves that window alone from then on.
bool typeText(HWND inputBox, const std::string &text);
bool pressSend(HWND window);
bool setNote(HWND window, const char *note);
void minimise(HWND window);
bool close(HWND window);

} // namespace conversation_window
