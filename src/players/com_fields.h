#pragma once
// Fields of the COM readers (iTunes, Juke, Yahoo! Music Engine) from the values
// their automation objects return. A call that failed gives an unset number or
// an empty text, and the field it feeds keeps what it had. Wide texts reach
// the fields through the converter given, cut to each field's buffer.
#include "players/com_protocol.h"
#include "players/fields.h"
#include "players/player_text.h"

#include <cstdint>
#include <optional>
#include <string_view>

// One iTunes refresh. A BSTR counts as present when it is not empty.
struct ITunesAnswers {
    bool hasTrack = false; // application 62 gave a track; nothing else is asked without one
    std::u16string_view lengthText;            // track 62
    std::optional<int32_t> position;           // application 40
    std::optional<int32_t> state;              // application 39
    std::optional<int32_t> volume;             // application 35
    std::u16string_view artist, name;          // track 22, track 8
    std::u16string_view streamTitle;           // application 57
    std::optional<int32_t> bitrate;            // track 24
    std::optional<int32_t> sampleRateHz;       // track 58
    std::optional<int32_t> playlistCount;      // application 63, playlist 29, collection 7
    std::u16string_view version;               // application 65
    std::optional<int32_t> trackNumber;        // track 55
    std::optional<int32_t> duration;           // track 38, seconds
    std::optional<int32_t> barPosition;        // application 40, asked again for the bar
};
// State 0 shows the paused text, any other state "" (iTunes has no stopped
// text). Field 11 always gets a text: the bar, or "-" when there is none to draw.
uint16_t applyITunesAnswers(const ITunesAnswers &a, std::string_view paused, WideToAnsi convert,
                            const PlayerFieldBuffers &fields);

// One Juke refresh, property-gets on the player and the playlist.
struct JukeAnswers {
    std::u16string_view fileName;              // "FileName"; empty when it failed
    std::optional<std::u16string_view> status; // "Status"
    std::optional<double> position, duration;  // "Position", "Duration", seconds
    std::optional<int32_t> count;              // playlist "Count"
};
uint16_t applyJukeAnswers(const JukeAnswers &a, WideToAnsi convert, const PlayerFieldBuffers &fields);
// Field 9: "Juke " and at most 9 characters of the "Version" property.
size_t formatJukeVersion(char *dst, size_t size, std::u16string_view version, WideToAnsi convert);
// The player's "Status": its second character tells paused ('A') from stopped ('T').
std::string_view jukeStateText(std::u16string_view status);

// One Yahoo! Music Engine refresh. The steps stop at the first failing call,
// so what follows it is unset. Step 5 is asked only when step 4 gave 0, and
// step 7's texts are passed only when both of its calls succeeded.
struct YmeAnswers {
    std::optional<int32_t> lengthMs;   // 2: track item 7
    std::optional<int32_t> positionMs; // 3: item 5
    std::optional<int16_t> paused;     // 4: item 7
    std::optional<int16_t> playing;    // 5: item 6
    std::optional<int32_t> volume;     // 6: item 1, 0 to 32767
    std::u16string_view artist, title; // 7: track items 0 and 2
    std::u16string_view bitrate;       // 8: track item 18
    std::u16string_view sampleRate;    // 9: track item 22
};
// Field 9 is detect's and is not touched.
uint16_t applyYmeAnswers(const YmeAnswers &a, std::string_view paused, std::string_view stopped,
                         WideToAnsi convert, const PlayerFieldBuffers &fields);
