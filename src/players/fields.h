#pragma once
// Text forms of the twelve player fields, made from the raw numbers and bytes
// that a reader's transport gets from its player.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Fields 0 to 11, in the order of the player macros.
enum PlayerField : size_t {
    FIELD_DURATION, FIELD_POSITION, FIELD_STATE, FIELD_VOLUME,                 // 0-3
    FIELD_TITLE, FIELD_BITRATE, FIELD_CHANNELS, FIELD_FREQUENCY,              // 4-7
    FIELD_PLAYLIST_LENGTH, FIELD_VERSION, FIELD_TRACK_NUMBER, FIELD_TRACK_BAR, // 8-11
};
constexpr size_t PLAYER_FIELD_COUNT = 12;

// Buffer sizes in bytes, terminating zero included. Field 9 is sized by each reader.
constexpr size_t FIELD_DURATION_SIZE = 9;
constexpr size_t FIELD_SIZE = 250;
constexpr size_t WINAMP_VERSION_SIZE = 15;
constexpr size_t QCD_VERSION_SIZE = 15;

// The options page's paused and stopped texts are taken up to this length.
constexpr size_t STATE_TEXT_MAX = 99;
// Bytes of a title read from the player's memory.
constexpr size_t WINAMP_TITLE_READ = 245;
constexpr size_t QCD_TITLE_READ = 260;

constexpr char BUFFERING_TITLE[] = "[Buffering...]";
constexpr char TRACK_BAR_EMPTY[] = "[----------]";

// A reader's own field buffers, as the transport hands them over, and where
// the reader keeps a wide copy of a field whose source gave UTF-16 (null:
// the reader keeps none).
struct PlayerFieldBuffers {
    char *text[PLAYER_FIELD_COUNT];
    size_t size[PLAYER_FIELD_COUNT];
    std::u16string *wide = nullptr; // PLAYER_FIELD_COUNT of them
};

// "m:ss" below one hour, "h:mm:ss" from one hour on.
size_t formatTrackTime(char *dst, size_t size, int64_t seconds);
// "h:mm:ss" whatever the length.
size_t formatHoursTime(char *dst, size_t size, int64_t seconds);
// "m:ss" with the minutes not wrapped into hours (75 minutes read 75:00).
size_t formatMinutesTime(char *dst, size_t size, int64_t seconds);
// "mm:ss", minutes at least two digits and not wrapped.
size_t formatPaddedMinutesTime(char *dst, size_t size, int64_t seconds);

// The tenth of the track reached: 10 x position / duration, both in one unit.
// duration must not be 0.
int64_t trackBarTenth(int64_t position, int64_t duration);
// "[----------]" with '|' at index tenth + 1 when 0 <= tenth <= lastTenth (10 lets
// the end of the track mark the closing bracket; readers that stop at the last
// dash pass 9). Out of range, the bar has no marker.
size_t formatTrackBar(char *dst, size_t size, int64_t tenth, int64_t lastTenth = 10);

// Winamp play state: 1 playing (""), 3 paused, anything else stopped.
std::string_view playStateText(int32_t state, std::string_view paused, std::string_view stopped);

// Text up to the first NUL within n bytes.
std::string_view textUpToNul(const char *bytes, size_t n);
// A stream that is filling its buffer shows one of these in its title.
bool isBufferingTitle(std::string_view title);

const char *channelsText(int32_t channels); // odd "mono", even "stereo"
size_t formatBitrate(char *dst, size_t size, int32_t kbps);
size_t formatSampleRate(char *dst, size_t size, int32_t kHz);
size_t formatVolume(char *dst, size_t size, int32_t percent);
size_t formatNumber(char *dst, size_t size, int64_t n);
// "Winamp %x.%02x" of (version >> 12) and the low byte.
size_t formatWinampVersion(char *dst, size_t size, int32_t version);
// "QCD %d.%02d" of the high 16 bits and the low 16 bits as a signed number.
size_t formatQcdVersion(char *dst, size_t size, int32_t version);

// What the Winamp reader remembers between refreshes: the last title and the
// bitrate sample that keeps a variable-bitrate track on its first bitrate.
class CWinampTrack {
public:
    // The title text just read; returns what field 4 shows. A new title
    // forgets the bitrate sample; a buffering stream changes nothing.
    std::string_view title(std::string_view text);
    // The bitrate just read; true when field 5 is to show it.
    bool takeBitrate(int32_t kbps);

private:
    int16_t bitrateSample_ = 0; // 0 none yet, 1 varies, else the first bitrate read
    std::string lastTitle_;
};

// Answers of one Winamp refresh, in the order the requests are sent.
struct WinampAnswers {
    int32_t duration;       // 105/1, seconds, -1 none
    int32_t positionMs;     // 105/0, -1 none
    int32_t state;          // 104
    bool titleRead;         // the title's bytes could be read
    const char *titleBytes; // what was read, up to WINAMP_TITLE_READ bytes
    size_t titleSize;
    int32_t bitrate;        // 126/1
    int32_t channels;       // 126/2
    int32_t sampleRate;     // 126/0, kHz
    int32_t playlistLength; // 124
    int32_t index;          // 125
    int32_t barLength;      // 105/1 again, seconds
    int32_t barPositionMs;  // 105/0 again, asked only when barLength > 0
};
// Fills fields 0, 1, 2, 4, 5, 6, 7, 8, 10 and 11; volume and version are not touched.
// A null buffer is left alone; a null bitrate buffer also keeps the bitrate sample.
void applyWinampAnswers(const WinampAnswers &a, std::string_view paused, std::string_view stopped,
                        CWinampTrack &track, const PlayerFieldBuffers &fields);

// Answers of one QCD refresh.
struct QcdAnswers {
    int32_t durationMs;     // message 2088, -1 none
    int32_t positionMs;     // message 2089, -1 none
    int32_t state;          // 104
    bool titleRead;
    const char *titleBytes; // up to QCD_TITLE_READ bytes
    size_t titleSize;
    int32_t channels;       // 126/2
    int32_t sampleRateHz;   // 126/0
    int32_t playlistLength; // 124
    int32_t version;        // message 2024
    int32_t index;          // 125
    int32_t barLength;      // 105/1, seconds
    int32_t barPositionMs;  // 105/0, asked only when barLength != 0
};
// Fills every field but volume and bitrate.
void applyQcdAnswers(const QcdAnswers &a, std::string_view paused, std::string_view stopped,
                     const PlayerFieldBuffers &fields);
