#pragma once
// Test doubles of Winamp (winamp.exe) and QCD (qcd.exe): the windows and the
// answers of the Winamp window-message protocol, driven by a script of states.
//
// winamp.exe / qcd.exe [--log FILE] [--script SCRIPT]
//   --log FILE       appends "<msg> <wParam> <lParam>" (decimal) for every request
//                    received, in order
//   --script SCRIPT  runs SCRIPT at start (below)
//
// winamp.exe offers a hidden top-level window of class "Winamp v1.x"; qcd.exe
// offers "PlayerCanvas" (QCD's own messages) and "Winamp v1.x" beside it (the
// protocol's requests). Each window answers only its own messages: a message
// sent to the other window is neither logged nor answered (0).
// Closing either window of a double (WM_CLOSE) ends it.
//
// SCRIPT: statements separated by ';', each a name and its value:
//   state N        answer to 104: 1 playing, 3 paused, anything else stopped
//   length MS      track length in ms, -1 none: 105/1 answers whole seconds
//                  (-1 none), QCD's 2088 the milliseconds
//   position MS    position in ms, -1 none: 105/0 and QCD's 2089
//   bitrate N      126/1          channels N   126/2
//   rate N         126/0 as answered (Winamp kHz, QCD Hz)
//   version N      request 0 (winamp.exe) or message 2024 (qcd.exe)
//   count N        124            index N      125
//   title I TEXT   playlist entry I (0 to 7); TEXT runs to the end of the statement.
//                  212 with wParam I answers the address of the entry's 512 bytes
//                  in the double's memory; other indexes answer 0
//   hang-after N   answers N more requests, then sleeps hang-ms inside the next one
//   hang-ms MS     default 20000
// The same script, sent as WM_COPYDATA with dwData kScriptData to the
// "Winamp v1.x" window, changes the state while the double runs.
#include <windows.h>

namespace player_double {

constexpr ULONG_PTR kScriptData = 0x51A7;
constexpr int kTitleSlots = 8;
constexpr int kTitleSlotSize = 512;

// Starts the double: qcd adds the "PlayerCanvas" window. Returns the exit code.
int run(HINSTANCE instance, bool qcd);

} // namespace player_double
