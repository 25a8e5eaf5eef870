#pragma once
// Test doubles of the players read through a local COM server: itunes.exe,
// juke.exe and yme.exe. Each is a separate process that opens the player's
// window and serves the player's class while it runs (it writes the class's
// LocalServer32 key at start and removes it at the end); the tests register
// the proxy/stub DLLs itunes_ps.dll and yme_ps.dll (Juke is plain IDispatch).
//
// itunes.exe | juke.exe | yme.exe [--log FILE] [--script SCRIPT]
//   --log FILE       appends one line per call received, in order (below)
//   --script SCRIPT  runs SCRIPT at start
//
// Windows (hidden): itunes.exe class "iTunes"; juke.exe a window titled
// "Untitled - Juke"; yme.exe class "YMPFrame". WM_CLOSE to it ends the double.
// The same SCRIPT, sent as WM_COPYDATA with dwData kScriptData to that window,
// changes the state while the double runs.
//
// SCRIPT: statements separated by ';', each a name and its value:
//   state S        playing, paused or stopped
//   title TEXT     artist TEXT     version TEXT     stream TEXT (iTunes' stream title)
//   wtitle HEX     the title as UTF-16 units, four hex digits each
//   file PATH      Juke's "FileName"
//   length MS      position MS     track length and position, milliseconds
//   volume N       as the player answers it (iTunes percent, YME 0 to 32767)
//   bitrate TEXT   rate TEXT       iTunes: numbers (kbps, Hz); YME: texts as given
//   count N        playlist length number N   track number (iTunes)
//   notrack 1      iTunes answers no current track (0 brings it back)
//   hang MS        the next call into the server sleeps MS before it answers;
//                  the double's one thread answers nothing else meanwhile
//   fail N         YME: method 9 with item code N fails (E_FAIL); -1 none
// TEXT runs to the end of its statement.
//
// Log lines:
//   "launched by COM" first, when COM started the double to make an object
//   itunes.exe  "app <slot>", "track <slot>", "playlist <slot>", "tracks <slot>"
//   juke.exe    "names <object> <name> <lcid hex>", "get <object> <name> <lcid hex>"
//   yme.exe     "open", "get <item> <argument>" (argument "-" empty, else the number),
//               "close <handle>"
#include <windows.h>

namespace com_player_double {

constexpr ULONG_PTR kScriptData = 0x51A8;
constexpr LONG kYmeHandle = 0x4D2;

} // namespace com_player_double
