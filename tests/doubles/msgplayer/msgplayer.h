#pragma once
// Test doubles of BSPlayer (bsplayer.exe) and jetAudio (jetaudio.exe): their
// remote-control windows and answers, driven by a script of states.
//
// bsplayer.exe / jetaudio.exe [--log FILE] [--script SCRIPT]
//   --log FILE       appends one line per request received, in order:
//                    "<msg> <wParam> <lParam>" (decimal) for a message, and for
//                    BSPlayer's file name request "copydata <dwData> <cbData>
//                    <the payload's bytes in hex>" (dwData in hex)
//   --script SCRIPT  runs SCRIPT at start (below)
//
// bsplayer.exe offers a hidden top-level window of class "BSPlayer" and writes
// the path, NUL-terminated, into the requester's memory at the 32-bit address
// it was handed, with WriteProcessMemory. jetaudio.exe offers "COWON Jet-Audio
// Remocon Class" titled "Jet-Audio Remote Control" and answers the title and
// artist requests with WM_COPYDATA 0x3001 / 0x3002 to the window in wParam
// before it returns. WM_CLOSE ends either.
//
// SCRIPT: statements separated by ';', each a name and its value:
//   state N      BSPlayer 0x10102 / jetAudio 1
//   length MS    BSPlayer 0x10100 / jetAudio 10
//   position MS  BSPlayer 0x10101 / jetAudio 9
//   volume N     BSPlayer 0x10105 (steps of 4 percent) / jetAudio 127 (percent)
//   version N    BSPlayer 0x10000
//   major N, minor N, build N   jetAudio 995, 996, 997
//   count N      jetAudio 7         track N   jetAudio 8
//   path TEXT    BSPlayer's file    title TEXT, artist TEXT   jetAudio's replies;
//                TEXT runs to the end of the statement
//   reply-nul N  0: the jetAudio replies carry no terminating zero (default 1)
//   hang-after N answers N more requests, then sleeps hang-ms inside the next one
//   hang-ms MS   default 20000
//   bystander W  after each title or artist reply, sends kBystanderMessage to
//                window W (decimal; 0, the default, sends none) with wParam the
//                requester's window and lParam the reply's code, and waits for
//                it: another program may speak to the requester while its
//                request is still out
// The same script, sent as WM_COPYDATA with dwData kScriptData to the window,
// changes the state while the double runs.
#include <windows.h>

namespace msgplayer {
constexpr ULONG_PTR kScriptData = 0x51A7;
constexpr UINT kBystanderMessage = WM_APP + 0x51A;
}
