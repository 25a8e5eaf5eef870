#pragma once
// Test double of Skype's control interface: what tests pass it and what it records.
//
// skype.exe [--log FILE] [--attach CODES] [--silent] [--hang-on-discover] [--refuse-commands]
//   --log FILE           appends one line per event, in order:
//                          "discover"            the discover message arrived
//                          "attach <code>"       it sends the attach message, lParam <code> in hex,
//                                                its own window as wParam
//                          "copydata <from> <dwData> <cbData> <bytes> <text>"  a command:
//                              <from> "client" when wParam is the window that discovered it,
//                              else "other"; <bytes> all cbData bytes, two hex digits each;
//                              <text> the bytes up to their NUL read as UTF-8, in UTF-16
//                              units of four hex digits, or "not-utf8"
//   --attach CODES       attach codes sent after each discover, comma-separated hex
//                        (default "1,0": waiting for the user, then attached)
//   --silent             answers no discover
//   --hang-on-discover   records the first discover, then answers nothing, ever
//   --refuse-commands    answers 0 to every command, as a Skype that is gone
// The window takes the control messages of messenger_common/double_control.h and these.
#include <windows.h>

namespace skype_double {

constexpr char kExe[] = "skype.exe";
constexpr char kWindowClass[] = "QuorvelSkypeDouble";

// Sent: the double sends attach code wParam to window lParam, or to the
// window that discovered it when lParam is 0.
constexpr UINT kMsgAttach = WM_APP + 200;
constexpr UINT kMsgSetAnswering = WM_APP + 201; // sent: wParam 1 answers commands, 0 refuses them

} // namespace skype_double
