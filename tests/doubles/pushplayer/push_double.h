#pragma once
// Test double of the players that push what they play at Quorvel's main
// window (found by its class "Quorvel" and title "Quorvel 1.51"):
//
// pushplayer.exe --player foobar|radlight|tcmp|zoom [--log FILE]
//
// foobar and radlight stand for the players' plug-ins: a hidden window of
// class "PushPlayerDouble". tcmp offers a top-level window of class
// "TPlayerMain", zoom one titled "Zoom Player"; zoom sends its notifications
// only to the window that registered with message 0x8031, found by the title
// the registration's atom holds. --log gets one line per registration,
// "register <atom text> <lParam>", and "unregistered" for each notification
// it had nowhere to send.
//
// A script, sent as WM_COPYDATA with dwData kScriptData to the double's
// window, runs at once; statements are separated by newlines:
//   foobar-track LENGTH BITRATE RATE CHANNELS TITLE   the 268-byte 0xF00 payload
//   foobar-status CODE VALUE                          message 0x1300
//   radlight-track SECONDS PATH                       0xD000: a double and the path in UTF-16
//   radlight-status CODE VALUE                        message 0xD400
//   tcmp-track T D L N V P B S                        0x4000, tab-separated: title, duration,
//                                                     playlist length, track number, volume,
//                                                     position, bar, state
//   zoom CODE VALUE                                   message 0x81BC with a value
//   zoom-atom CODE TEXT                               message 0x81BC with a global atom of TEXT,
//                                                     deleted once it was handled
//   copy DWDATA HEX                                   WM_COPYDATA of exactly the bytes HEX gives
//                                                     (none: cbData 0 and no data)
// WM_CLOSE is the player closing: the plug-ins first send status code 4.
#include <windows.h>

namespace push_double {

constexpr ULONG_PTR kScriptData = 0x51A8;
constexpr char kPluginClass[] = "PushPlayerDouble";

} // namespace push_double
