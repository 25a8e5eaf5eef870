#pragma once
// Handlers of what the push readers' players send to the main window. Every
// payload is read only within the bytes it carries: a short, empty or
// unterminated one never reads past its end, and a field it does not reach
// keeps its text. Each handler returns the fields it wrote (bit k for field k).
#include "players/fields.h"
#include "players/player_text.h"
#include "players/push_protocol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a foobar2000 or RadLight reader keeps between messages.
struct PluginTrack {
    bool active = false;       // the plug-in is sending: the reader's player flag
    int32_t lengthSeconds = 0; // from the last track information
};

// WM_COPYDATA 0xF00. A number is taken only when all four of its bytes came.
uint16_t applyFoobarTrack(const void *data, size_t cbData, PluginTrack &track, const PlayerFieldBuffers &fields);
// Message 0x1300, passed as it came.
uint16_t applyFoobarStatus(uintptr_t wParam, intptr_t lParam, std::string_view paused, std::string_view stopped,
                           PluginTrack &track, const PlayerFieldBuffers &fields);

// WM_COPYDATA 0xD000. The length is taken only when its eight bytes came.
uint16_t applyRadLightTrack(const void *data, size_t cbData, WideToAnsi convert, PluginTrack &track,
                            const PlayerFieldBuffers &fields);
// Message 0xD400, passed as it came.
uint16_t applyRadLightStatus(uintptr_t wParam, intptr_t lParam, std::string_view paused, std::string_view stopped,
                             PluginTrack &track, const PlayerFieldBuffers &fields);

// WM_COPYDATA 0x4000: each text runs from its offset to its NUL or the end
// of the payload, cut to its field.
uint16_t applyTcmpTrack(const void *data, size_t cbData, const PlayerFieldBuffers &fields);

// Shared by every Zoom Player reader for the whole run.
struct ZoomPlayerTrack {
    bool newFile = true;       // the next timeline also gives the duration
    int64_t lengthSeconds = 0;
};
// Characters to read from the atom of a notification code; 0 when the code
// carries a value instead.
size_t zoomAtomMax(uintptr_t code);
// Message 0x81BC. value is lParam; atom is the text read from the atom it
// names (at most zoomAtomMax(code) characters of it are used). An empty atom
// text changes no field.
uint16_t applyZoomPlayerNotify(uintptr_t code, intptr_t value, const char *atom, size_t atomSize,
                               std::string_view paused, std::string_view stopped, ZoomPlayerTrack &track,
                               const PlayerFieldBuffers &fields);
