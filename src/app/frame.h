#pragma once
// Names shared by the frame: timers and private messages.
#include <windows.h>

#include "base/program.h"
#include "status/status_timers.h" // timers 2 to 5

constexpr UINT_PTR TMR_CLOCK = 1;        // main window, 1000 ms
constexpr UINT_PTR TMR_PAGE_ENABLE = 20; // main window, 5000 ms once
constexpr UINT_PTR TMR_SAVE_SETTINGS = 21; // main window, once, shortly after a setting changed
constexpr UINT_PTR TMR_UPDATE_GIVE_UP = 22; // main window, once: an update server that never answers

constexpr UINT WM_TRAYNOTIFY = 0x1788;
constexpr UINT WM_UPDATE_SOCKET = WM_USER + 1;

constexpr WPARAM kMoveByCaption = SC_MOVE + 2; // 0xF012: drag the window from anywhere
