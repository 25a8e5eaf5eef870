#pragma once
// Remote-control messages of BSPlayer and jetAudio, and the Windows Media
// Player bridge's entry, as the pull readers use them.
#include <cstddef>
#include <cstdint>

// BSPlayer: BSP_REQUEST sent to the top-level "BSPlayer" window, code in
// wParam, lParam 0; the answer is the return value.
constexpr char BSP_WINDOW_CLASS[] = "BSPlayer";
constexpr unsigned BSP_REQUEST = 0x400 + 2; // WM_USER + 2 (1026)

constexpr uint32_t BSP_GET_VERSION = 0x10000;  // bits 24-31 major, 16-23 minor, 0-15 build
constexpr uint32_t BSP_GET_LENGTH = 0x10100;   // milliseconds
constexpr uint32_t BSP_GET_POSITION = 0x10101; // milliseconds
constexpr uint32_t BSP_GET_STATE = 0x10102;    // 0 stopped, 1 paused, else playing
constexpr uint32_t BSP_GET_VOLUME = 0x10105;   // steps of 4 percent

constexpr uint32_t BSP_STATE_STOPPED = 0, BSP_STATE_PAUSED = 1;
constexpr int BSP_VOLUME_STEP = 4;

// File name: WM_COPYDATA to the BSPlayer window, wParam the main window,
// dwData BSP_GET_FILENAME, cbData 4, lpData at a 32-bit value holding the
// address of a BSP_FILENAME_SIZE buffer of ours. BSPlayer writes the full path
// (NUL-terminated) there before SendMessage returns.
constexpr uintptr_t BSP_GET_FILENAME = 0x1010B;
constexpr uint32_t BSP_FILENAME_CB = 4;
constexpr size_t BSP_FILENAME_SIZE = 260;

constexpr size_t BSP_VERSION_SIZE = 20; // field 9, allocated and never used

// jetAudio: JETAUDIO_REQUEST sent to the remote-control window (class and
// title below), wParam 0 unless stated, command in lParam.
constexpr char JETAUDIO_WINDOW_CLASS[] = "COWON Jet-Audio Remocon Class";
constexpr char JETAUDIO_WINDOW_TITLE[] = "Jet-Audio Remote Control";
constexpr unsigned JETAUDIO_REQUEST = 0x82E4; // 33508

constexpr long JETAUDIO_GET_STATE = 1;        // 525 stopped, 529 paused, else playing
constexpr long JETAUDIO_GET_LIST_LENGTH = 7;
constexpr long JETAUDIO_GET_TRACK_NUMBER = 8;
constexpr long JETAUDIO_GET_POSITION = 9;     // milliseconds
constexpr long JETAUDIO_GET_LENGTH = 10;      // milliseconds
// wParam = the main window: jetAudio sends the text back as WM_COPYDATA to it
// before SendMessage returns, dwData JETAUDIO_TITLE_REPLY / JETAUDIO_ARTIST_REPLY.
constexpr long JETAUDIO_ASK_TITLE = 12;
constexpr long JETAUDIO_ASK_ARTIST = 13;
constexpr long JETAUDIO_GET_VOLUME = 127;     // percent
constexpr long JETAUDIO_GET_VERSION_MAJOR = 995;
constexpr long JETAUDIO_GET_VERSION_MINOR = 996;
constexpr long JETAUDIO_GET_VERSION_BUILD = 997;

constexpr int32_t JETAUDIO_STATE_STOPPED = 525, JETAUDIO_STATE_PAUSED = 529;

constexpr uintptr_t JETAUDIO_TITLE_REPLY = 0x3001;
constexpr uintptr_t JETAUDIO_ARTIST_REPLY = 0x3002;
constexpr size_t JETAUDIO_TITLE_SIZE = 250;
constexpr size_t JETAUDIO_ARTIST_SIZE = 100;
constexpr size_t JETAUDIO_VERSION_SIZE = 30; // field 9, allocated and never used

// Windows Media Player: the bridge library's entry (cdecl, one 8-bit field
// index 0 to 11) returns a NUL-terminated text the library keeps, or null.
constexpr char WMP_WINDOW_CLASS[] = "WMPlayerApp";
constexpr char WMP_BRIDGE_ENTRY[] = "GetMediaInfo";
