#pragma once
// Test double of Google Talk's windows: what tests pass it and what it records.
//
// googletalk.exe [--log FILE] [--docked] [--hidden] [--no-editor] [--hang-on-move]
//   --log FILE     appends one line per event, in order:
//                    "click <wParam> <x> <y>"     WM_LBUTTONDOWN on "Status View 2"
//                    "command <wParam> <lParam>"  WM_COMMAND on "Status View 2", wParam in hex
//                                                 (not the editor's own notifications)
//                    "status <text>"              after a command of EN_KILLFOCUS: the text the
//                                                 editor holds, UTF-16 units of four hex digits
//                    "windowpos <x> <y> <how>"    the stand-alone main window was moved or shown
//                                                 or hidden: its position ("same" for both when
//                                                 not moved) and "show", "hide" or "-"
//   --docked       the client docked in the sidebar: "_GD_Sidebar" > "PluginHost" >
//                  "ATL:017DC0C0" > "Google Talk - Google Xmpp Client GUI Window" (a child);
//                  otherwise that window is top-level, at (600, 40)
//   --hidden       the stand-alone main window starts hidden, as when it sits in the tray
//   --no-editor    "Status View 2" has no "RichEdit20W" child
//   --hang-on-move the window thread stops answering for good once the stand-alone main
//                  window was moved, shown or hidden, by anyone (after its "windowpos" line)
// Below the main window: "Main View" > "Status View 2" > "RichEdit20W" (a real rich edit).
// The top-level window takes the control messages of messenger_common/double_control.h and these.
#include <windows.h>

namespace googletalk_double {

constexpr char kExe[] = "googletalk.exe";
constexpr char kMainClass[] = "Google Talk - Google Xmpp Client GUI Window";
constexpr char kSidebarClass[] = "_GD_Sidebar";
constexpr int kMainX = 600, kMainY = 40;

constexpr UINT kMsgHideMain = WM_APP + 300; // sent: hides the stand-alone main window, as its tray icon does

} // namespace googletalk_double
