#pragma once
// The timers the status engine runs.
#include <windows.h>

constexpr UINT_PTR TMR_SET_STATUS = 2;   // status page, 1500 ms while publishing
constexpr UINT_PTR TMR_FLOOD_CTL = 3;    // main window, 5000 ms while publishing
constexpr UINT_PTR TMR_MSG_ROTATE = 4;   // status page, MsgInterval seconds
