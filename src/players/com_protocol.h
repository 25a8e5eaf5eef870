#pragma once
// Automation servers of iTunes, Juke and Yahoo! Music Engine: classes,
// interfaces, method slots and property names the COM readers use. The
// objects are created with CLSCTX_LOCAL_SERVER once the player's window exists.
#include <cstddef>
#include <cstdint>

// Laid out as GUID, so the Win32 side copies it over as it is.
struct ComGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(ComGuid) == 16, "a GUID is 16 bytes");

// Methods are vtable slots from 0, IUnknown's three first; iTunes' interfaces
// are dual, so 3 to 6 are IDispatch's.

// iTunes: window class "iTunes".
constexpr char ITUNES_WINDOW_CLASS[] = "iTunes";
// {DC0C2640-1415-4644-875C-6F4D769839BA}
constexpr ComGuid ITUNES_APP_CLSID = {0xDC0C2640, 0x1415, 0x4644, {0x87, 0x5C, 0x6F, 0x4D, 0x76, 0x98, 0x39, 0xBA}};
// {9DD6680B-3EDC-40DB-A771-E6FE4832E34A}
constexpr ComGuid ITUNES_APP_IID = {0x9DD6680B, 0x3EDC, 0x40DB, {0xA7, 0x71, 0xE6, 0xFE, 0x48, 0x32, 0xE3, 0x4A}};

constexpr unsigned ITUNES_APP_SOUND_VOLUME = 35;    // out long, percent
constexpr unsigned ITUNES_APP_PLAYER_STATE = 39;    // out long, 0 paused
constexpr unsigned ITUNES_APP_PLAYER_POSITION = 40; // out long, seconds
constexpr unsigned ITUNES_APP_STREAM_TITLE = 57;    // out BSTR
constexpr unsigned ITUNES_APP_CURRENT_TRACK = 62;   // out track object
constexpr unsigned ITUNES_APP_CURRENT_PLAYLIST = 63; // out playlist object
constexpr unsigned ITUNES_APP_VERSION = 65;          // out BSTR
constexpr unsigned ITUNES_TRACK_NAME = 8;            // out BSTR
constexpr unsigned ITUNES_TRACK_ARTIST = 22;         // out BSTR
constexpr unsigned ITUNES_TRACK_BITRATE = 24;        // out long, kbps
constexpr unsigned ITUNES_TRACK_DURATION = 38;       // out long, seconds
constexpr unsigned ITUNES_TRACK_NUMBER = 55;         // out long
constexpr unsigned ITUNES_TRACK_SAMPLE_RATE = 58;    // out long, Hz
constexpr unsigned ITUNES_TRACK_TIME = 62;           // out BSTR, the length as iTunes writes it
constexpr unsigned ITUNES_PLAYLIST_TRACKS = 29;      // out track collection
constexpr unsigned ITUNES_COLLECTION_COUNT = 7;      // out long

constexpr size_t ITUNES_VERSION_SIZE = 15;
// Field 11 while there is no track to draw a bar for.
constexpr char ITUNES_NO_TRACK_BAR[] = "-";
constexpr char ITUNES_START_LINE[] = "iTunes session started";

// Juke: a window titled "Untitled - Juke", any class. Late-bound: the
// dispatch ids are looked up by name when the reader connects.
constexpr char JUKE_WINDOW_TITLE[] = "Untitled - Juke";
// {D243ACB6-518A-11D2-9A46-92D21A014768}
constexpr ComGuid JUKE_APP_CLSID = {0xD243ACB6, 0x518A, 0x11D2, {0x9A, 0x46, 0x92, 0xD2, 0x1A, 0x01, 0x47, 0x68}};
// IDispatch, {00020400-0000-0000-C000-000000000046}
constexpr ComGuid JUKE_APP_IID = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr uint32_t JUKE_NAMES_LCID = 0x400;  // GetIDsOfNames, one name per call
constexpr uint32_t JUKE_INVOKE_LCID = 0x800; // Invoke, DISPATCH_PROPERTYGET, no arguments

// Properties of the application object.
constexpr wchar_t JUKE_VERSION[] = L"Version";   // BSTR
constexpr wchar_t JUKE_PLAYER[] = L"Player";     // IDispatch
constexpr wchar_t JUKE_PLAYLIST[] = L"Playlist"; // IDispatch
// Properties of the player object.
constexpr wchar_t JUKE_STATUS[] = L"Status";     // BSTR: "?A..." paused, "?T..." stopped
constexpr wchar_t JUKE_POSITION[] = L"Position"; // double, seconds
constexpr wchar_t JUKE_DURATION[] = L"Duration"; // double, seconds
constexpr wchar_t JUKE_FILENAME[] = L"FileName"; // BSTR, full path
// Property of the playlist object.
constexpr wchar_t JUKE_COUNT[] = L"Count";       // 32-bit integer

constexpr size_t JUKE_VERSION_SIZE = 15;
constexpr size_t JUKE_VERSION_MAX = 9; // characters of the version text after "Juke "
constexpr char JUKE_PAUSED[] = "[paused]";
constexpr char JUKE_STOPPED[] = "[stopped]";
constexpr char JUKE_START_LINE[] = "Juke session started";

// Yahoo! Music Engine: window class "YMPFrame".
constexpr char YME_WINDOW_CLASS[] = "YMPFrame";
// {38539595-3E29-410D-ABBD-3D6A75BC9A73}
constexpr ComGuid YME_APP_CLSID = {0x38539595, 0x3E29, 0x410D, {0xAB, 0xBD, 0x3D, 0x6A, 0x75, 0xBC, 0x9A, 0x73}};
// {0CB146B6-6156-4D18-B537-C0C3C57CF6BB}
constexpr ComGuid YME_APP_IID = {0x0CB146B6, 0x6156, 0x4D18, {0xB5, 0x37, 0xC0, 0xC3, 0xC5, 0x7C, 0xF6, 0xBB}};

constexpr unsigned YME_OPEN = 7;  // (out 32-bit handle value), first in a refresh
constexpr unsigned YME_GET = 9;   // (item code, VARIANT by value, out VARIANT*)
constexpr unsigned YME_CLOSE = 10; // (the handle value from YME_OPEN), last

// Item codes of YME_GET and the VARIANT that goes with them.
constexpr int32_t YME_ITEM_VOLUME = 1;   // VT_EMPTY: 0 to YME_VOLUME_MAX
constexpr int32_t YME_ITEM_POSITION = 5; // VT_EMPTY: milliseconds
constexpr int32_t YME_ITEM_PLAYING = 6;  // VT_EMPTY: 16-bit flag, 0 stopped
constexpr int32_t YME_ITEM_PAUSED = 7;   // VT_EMPTY: 16-bit flag
constexpr int32_t YME_ITEM_TRACK = 8;    // VT_I4 with one of these:
constexpr int32_t YME_TRACK_ARTIST = 0;      // BSTR
constexpr int32_t YME_TRACK_TITLE = 2;       // BSTR
constexpr int32_t YME_TRACK_LENGTH = 7;      // 32-bit, milliseconds
constexpr int32_t YME_TRACK_BITRATE = 18;    // BSTR
constexpr int32_t YME_TRACK_SAMPLE_RATE = 22; // BSTR

constexpr int32_t YME_VOLUME_MAX = 32767;
constexpr size_t YME_TEXT_MAX = 9; // bitrate and sample rate texts, characters
constexpr size_t YME_VERSION_SIZE = 30;
constexpr char YME_NAME[] = "Yahoo! Music Engine";
constexpr char YME_START_LINE[] = "Yahoo! Music Engine session started";
// Logged when a call fails and ends the refresh.
constexpr char YME_FAILED_LINE[] = "exceptie prinsa";
