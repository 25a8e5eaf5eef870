#pragma once
// Test double of the players that Quorvel reads only by their window caption.
//
// titleplayer.exe --class CLASS --title TITLE [--unicode 1]
//   opens one hidden top-level window of class CLASS captioned TITLE; with
//   --unicode, a Unicode window, whose caption holds any UTF-16 text, as a
//   player built for Unicode has.
// The tests change the caption with WM_SETTEXT, close the window with WM_CLOSE
// (which ends the double) and post kMsgHang with wParam = milliseconds to make
// the double sleep, answering nothing, for that long.
#include <windows.h>

namespace titleplayer {
constexpr UINT kMsgHang = WM_APP + 1;
}
