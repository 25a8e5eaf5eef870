#pragma once
// Control messages that every messenger double's main window takes from the tests.
#include <windows.h>

namespace messenger_double {

constexpr UINT kMsgPing = WM_APP + 100; // sent; answers kPong once all earlier messages are handled
constexpr LRESULT kPong = 0x5050;
constexpr UINT kMsgHang = WM_APP + 101; // posted; wParam: milliseconds in which the double answers nothing

} // namespace messenger_double
