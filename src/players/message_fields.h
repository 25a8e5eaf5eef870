#pragma once
// Fields of the pull readers (BSPlayer, jetAudio, Windows Media Player), made
// one at a time from what the player answered for that field. A player that
// does not answer counts as answering 0.
#include "players/message_protocol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Track bar of the pull readers: k = 10 x position / length, 0 for a zero
// length, marked only while k < 10 (the very end shows no marker).
size_t formatPullTrackBar(char *dst, size_t size, int64_t positionMs, int64_t lengthMs);

// Answers to the BSPlayer requests one getField(index) sends; the others are
// not read:
//   0: length   1: position   2: state   3: volume   4: the file name buffer
//   9: version  11: length, and position when the length is not 0
// Other indices send nothing and give "".
struct BsPlayerAnswers {
    int32_t version;
    int32_t lengthMs;
    int32_t positionMs;
    int32_t state;
    int32_t volume;      // steps of 4 percent
    const char *path;    // what BSPlayer wrote into the file name buffer
    size_t pathSize;     // bytes of it that may be read
};
// The title from BSPlayer's path: without extension and folder.
std::string_view bsPlayerTitle(const char *path, size_t size);
size_t formatBsPlayerVersion(char *dst, size_t size, uint32_t version);
// Field index into dst (size bytes, FIELD_SIZE for a field's worth).
size_t formatBsPlayerField(size_t index, const BsPlayerAnswers &a, std::string_view paused,
                           std::string_view stopped, char *dst, size_t size);

// jetAudio's answers come back as WM_COPYDATA while the title request waits;
// the reader keeps the last of each until the next.
class CJetAudioReplies {
public:
    // One WM_COPYDATA with dwData 0x3001 (title) or 0x3002 (artist): the text
    // up to its NUL within cbData, cut to the reply's buffer. An empty payload
    // or another code changes nothing; returns whether a reply was taken.
    bool take(uintptr_t dwData, const void *data, size_t cbData);
    std::string_view title() const { return title_; }
    std::string_view artist() const { return artist_; }

private:
    char title_[JETAUDIO_TITLE_SIZE] = "";
    char artist_[JETAUDIO_ARTIST_SIZE] = "";
};

// Answers to the jetAudio commands one getField(index) sends:
//   0: length   1: position   2: state   3: volume   4: the two text requests
//   8: list length   9: the three version parts   10: track number
//   11: length and position
// Other indices send nothing and give "".
struct JetAudioAnswers {
    int32_t state;
    int32_t listLength;
    int32_t trackNumber;
    int32_t positionMs;
    int32_t lengthMs;
    int32_t volume;
    int32_t versionMajor, versionMinor, versionBuild;
};
// Field 4: "artist - title" from the replies.
size_t formatJetAudioField(size_t index, const JetAudioAnswers &a, const CJetAudioReplies &replies,
                           std::string_view paused, std::string_view stopped, char *dst, size_t size);

// The bridge's answer copied into dst, at most size - 1 bytes read from it.
// False, dst untouched, when the bridge had nothing (null).
bool copyBridgeText(const char *answer, char *dst, size_t size);
