#pragma once
// The Winamp window-message protocol as Winamp and QCD answer it: WM_USER sent
// to the "Winamp v1.x" window, request code in lParam, argument in wParam.
// Answers are 32-bit numbers, except the title request's address.

constexpr char WINAMP_WINDOW_CLASS[] = "Winamp v1.x";
constexpr char QCD_WINDOW_CLASS[] = "PlayerCanvas";

constexpr unsigned WINAMP_REQUEST = 0x400; // WM_USER

constexpr long WINAMP_GET_VERSION = 0;
constexpr long WINAMP_GET_STATE = 104;      // 1 playing, 3 paused, else stopped
constexpr long WINAMP_GET_TIME = 105;       // wParam 0: position ms, 1: length s; -1 none
constexpr long WINAMP_GET_LIST_LENGTH = 124;
constexpr long WINAMP_GET_LIST_POS = 125;   // 0-based
constexpr long WINAMP_GET_INFO = 126;       // wParam 0: sample rate, 1: bitrate, 2: channels
constexpr long WINAMP_GET_TITLE = 212;      // wParam entry index: address in the player's process

constexpr unsigned WINAMP_TIME_POSITION = 0, WINAMP_TIME_LENGTH = 1;
constexpr unsigned WINAMP_INFO_SAMPLE_RATE = 0, WINAMP_INFO_BITRATE = 1, WINAMP_INFO_CHANNELS = 2;
constexpr int WINAMP_NO_TRACK = -1;

// QCD's own messages to its "PlayerCanvas" window.
constexpr unsigned QCD_GET_LENGTH = 0x400 + 1064;   // wParam 0, lParam -1: milliseconds, -1 none
constexpr unsigned QCD_GET_POSITION = 0x400 + 1065; // same arguments
constexpr unsigned QCD_GET_VERSION = 0x400 + 1000;  // 0, 0: major << 16 | minor
