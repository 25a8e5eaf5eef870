#pragma once
// What player plug-ins (foobar2000, RadLight, The Core Media Player) and Zoom
// Player send to the main window. Payloads are little-endian and packed.
#include <cstddef>
#include <cstdint>

// foobar2000: track information as WM_COPYDATA, status as a message of its
// own with the code in wParam's low byte and the value in lParam.
constexpr uintptr_t FOOBAR_TRACK_DATA = 0xF00;
constexpr unsigned FOOBAR_STATUS_MESSAGE = 0x1300;
constexpr size_t FOOBAR_TITLE_OFFSET = 0, FOOBAR_TITLE_SIZE = 252; // single-byte, NUL-terminated
constexpr size_t FOOBAR_BITRATE_OFFSET = 252;     // 32-bit, kbps
constexpr size_t FOOBAR_SAMPLE_RATE_OFFSET = 256; // 32-bit, Hz
constexpr size_t FOOBAR_CHANNELS_OFFSET = 260;    // 32-bit
constexpr size_t FOOBAR_LENGTH_OFFSET = 264;      // 32-bit, seconds
constexpr size_t FOOBAR_TRACK_SIZE = 268;
constexpr int32_t FOOBAR_PLAYING = 1, FOOBAR_PAUSED = 2, FOOBAR_STOPPED = 3;
constexpr size_t FOOBAR_VERSION_SIZE = 20;
constexpr char FOOBAR_NAME[] = "foobar2000";
constexpr char FOOBAR_END_LINE[] = "foobar2000 session stopped";

// RadLight: the same scheme.
constexpr uintptr_t RADLIGHT_TRACK_DATA = 0xD000;
constexpr unsigned RADLIGHT_STATUS_MESSAGE = 0xD400;
constexpr size_t RADLIGHT_LENGTH_OFFSET = 0; // double, seconds
constexpr size_t RADLIGHT_PATH_OFFSET = 8;   // UTF-16, NUL-terminated, to the end
constexpr size_t RADLIGHT_TITLE_SIZE = 200;  // the title converted, NUL included
constexpr int32_t RADLIGHT_PLAYING = 0, RADLIGHT_STOPPED = 1, RADLIGHT_PAUSED = 2;
constexpr size_t RADLIGHT_VERSION_SIZE = 20;
constexpr char RADLIGHT_NAME[] = "RadLight 4";
constexpr char RADLIGHT_END_LINE[] = "RadLight session ended";

// Status codes of both plug-ins (wParam's low byte).
constexpr unsigned PLUGIN_STATUS_STATE = 1;
constexpr unsigned PLUGIN_STATUS_POSITION = 2; // seconds
constexpr unsigned PLUGIN_STATUS_VOLUME = 3;   // foobar2000: 0 full, negative below (value / 100 + 100 percent)
constexpr unsigned PLUGIN_STATUS_CLOSED = 4;

// The Core Media Player: window class "TPlayerMain"; one WM_COPYDATA carries
// every field as a single-byte NUL-terminated text at a fixed offset.
constexpr char TCMP_WINDOW_CLASS[] = "TPlayerMain";
constexpr uintptr_t TCMP_TRACK_DATA = 0x4000;
constexpr size_t TCMP_TITLE_OFFSET = 0;
constexpr size_t TCMP_DURATION_OFFSET = 250;
constexpr size_t TCMP_PLAYLIST_LENGTH_OFFSET = 259;
constexpr size_t TCMP_TRACK_NUMBER_OFFSET = 266;
constexpr size_t TCMP_VOLUME_OFFSET = 273;
constexpr size_t TCMP_POSITION_OFFSET = 278;
constexpr size_t TCMP_TRACK_BAR_OFFSET = 327;
constexpr size_t TCMP_STATE_OFFSET = 340;
constexpr size_t TCMP_VERSION_SIZE = 25;
constexpr char TCMP_NAME[] = "The Core Media Player";
constexpr char TCMP_START_LINE[] = "TCMP session started";
constexpr char TCMP_END_LINE[] = "TCMP session ended";

// Zoom Player: the window titled "Zoom Player". detect registers the main
// window by sending ZOOM_REGISTER with wParam = a global atom of the main
// window's title and lParam = ZOOM_REGISTER_LPARAM; Zoom Player then sends
// ZOOM_NOTIFY_MESSAGE with a code in wParam and a value or a global atom in lParam.
constexpr char ZOOM_WINDOW_TITLE[] = "Zoom Player";
constexpr unsigned ZOOM_REGISTER = 0x8031; // 32817
constexpr intptr_t ZOOM_REGISTER_LPARAM = 200;
constexpr unsigned ZOOM_NOTIFY_MESSAGE = 0x81BC;
constexpr uintptr_t ZOOM_STATE = 1000;    // value: 1 stopped, 2 paused, else playing
constexpr uintptr_t ZOOM_TIMELINE = 1100; // atom, "1:23 / 4:56"
constexpr uintptr_t ZOOM_FILE = 1800;     // atom, the new file's path
constexpr uintptr_t ZOOM_TRACK = 1900;    // atom, "3/12"
constexpr int32_t ZOOM_STOPPED = 1, ZOOM_PAUSED = 2;
// Characters read from each atom.
constexpr size_t ZOOM_TIMELINE_MAX = 19;
constexpr size_t ZOOM_FILE_MAX = 299;
constexpr size_t ZOOM_TRACK_MAX = 29;
constexpr size_t ZOOM_VERSION_SIZE = 20;
constexpr char ZOOM_NAME[] = "Zoom Player";
