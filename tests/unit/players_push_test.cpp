#include "players/push_payloads.h"
#include "players_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Payloads live in exactly sized heap blocks: a read one byte past is caught.
struct Payload {
    std::vector<unsigned char> bytes;
    void put(size_t offset, const void *data, size_t n) {
        if (bytes.size() < offset + n)
            bytes.resize(offset + n);
        std::memcpy(bytes.data() + offset, data, n);
    }
    void putInt(size_t offset, int32_t v) { put(offset, &v, sizeof v); }
    void putText(size_t offset, const std::string &s) { put(offset, s.data(), s.size()); }
    // The first n bytes, alone in a block of their own.
    std::vector<unsigned char> first(size_t n) const { return {bytes.begin(), bytes.begin() + n}; }
};

Payload foobarTrack(const std::string &title, int32_t bitrate, int32_t sampleRate, int32_t channels,
                    int32_t length) {
    Payload p;
    p.bytes.resize(FOOBAR_TRACK_SIZE);
    p.putText(FOOBAR_TITLE_OFFSET, title);
    p.putInt(FOOBAR_BITRATE_OFFSET, bitrate);
    p.putInt(FOOBAR_SAMPLE_RATE_OFFSET, sampleRate);
    p.putInt(FOOBAR_CHANNELS_OFFSET, channels);
    p.putInt(FOOBAR_LENGTH_OFFSET, length);
    return p;
}

Payload radLightTrack(double length, const std::u16string &path, bool terminated = true) {
    Payload p;
    p.put(RADLIGHT_LENGTH_OFFSET, &length, sizeof length);
    p.put(RADLIGHT_PATH_OFFSET, path.data(), path.size() * 2);
    if (terminated)
        p.put(RADLIGHT_PATH_OFFSET + path.size() * 2, u"", 2);
    return p;
}

} // namespace

TEST(FoobarTrack, PayloadBoundaries) {
    const Payload p = foobarTrack("Song\0"s, 192, 44100, 1, 245);
    struct Case {
        size_t cbData;
        const char *title, *bitrate, *frequency, *channels, *duration;
        int32_t length;
    } cases[] = {
        {FOOBAR_TRACK_SIZE, "Song", "192kbps", "44kHz", "mono", "4:05", 245},   // exact fit
        {FOOBAR_TRACK_SIZE - 1, "Song", "192kbps", "44kHz", "mono", "old", 7},  // one short: no length
        {FOOBAR_LENGTH_OFFSET, "Song", "192kbps", "44kHz", "mono", "old", 7},
        {FOOBAR_CHANNELS_OFFSET + 3, "Song", "192kbps", "44kHz", "old", "old", 7},
        {FOOBAR_BITRATE_OFFSET + 4, "Song", "192kbps", "old", "old", "old", 7},
        {FOOBAR_BITRATE_OFFSET, "Song", "old", "old", "old", "old", 7},
        {3, "Son", "old", "old", "old", "old", 7}, // no terminator within the payload
        {0, "old", "old", "old", "old", "old", 7}, // empty
    };
    for (const auto &c : cases) {
        ReaderFields f(FOOBAR_VERSION_SIZE);
        f.set(FIELD_VERSION, "");
        PluginTrack track;
        track.lengthSeconds = 7;
        const std::vector<unsigned char> data = p.first(c.cbData);
        applyFoobarTrack(data.data(), data.size(), track, f.view());
        SCOPED_TRACE(c.cbData);
        EXPECT_TRUE(track.active);
        EXPECT_EQ(f[FIELD_VERSION], "foobar2000");
        EXPECT_EQ(f[FIELD_TITLE], c.title);
        EXPECT_EQ(f[FIELD_BITRATE], c.bitrate);
        EXPECT_EQ(f[FIELD_FREQUENCY], c.frequency);
        EXPECT_EQ(f[FIELD_CHANNELS], c.channels);
        EXPECT_EQ(f[FIELD_DURATION], c.duration);
        EXPECT_EQ(track.lengthSeconds, c.length);
        EXPECT_EQ(f[FIELD_POSITION], "old");
    }
}

TEST(FoobarTrack, TitleFillsItsSlotWithoutATerminator) {
    const Payload p = foobarTrack(std::string(FOOBAR_TITLE_SIZE, 't'), 128, 48000, 2, 4000);
    ReaderFields f(FOOBAR_VERSION_SIZE);
    PluginTrack track;
    applyFoobarTrack(p.bytes.data(), p.bytes.size(), track, f.view());
    EXPECT_EQ(f[FIELD_TITLE], std::string(FIELD_SIZE - 1, 't'));
    EXPECT_EQ(f[FIELD_CHANNELS], "stereo");
    EXPECT_EQ(f[FIELD_DURATION], "66:40"); // minutes are not wrapped into hours
    EXPECT_EQ(f[FIELD_VERSION], "old");    // a name already there stays
    EXPECT_EQ(f[FIELD_BITRATE], "128kbps");
}

TEST(FoobarTrack, NullPayload) {
    ReaderFields f(FOOBAR_VERSION_SIZE);
    PluginTrack track;
    EXPECT_EQ(applyFoobarTrack(nullptr, 268, track, f.view()), 0);
    EXPECT_TRUE(track.active);
}

TEST(PluginStatus, FoobarAndRadLightCodes) {
    using Handler = uint16_t (*)(uintptr_t, intptr_t, std::string_view, std::string_view, PluginTrack &,
                                 const PlayerFieldBuffers &);
    struct Case {
        Handler handler;
        uintptr_t wParam;
        intptr_t lParam;
        int32_t length;
        size_t field;
        const char *want;
        bool active = true;
    } cases[] = {
        {applyFoobarStatus, 1, 1, 0, FIELD_STATE, ""},
        {applyFoobarStatus, 1, 2, 0, FIELD_STATE, "[paused]"},
        {applyFoobarStatus, 1, 3, 0, FIELD_STATE, "[stopped]"},
        {applyFoobarStatus, 1, 4, 0, FIELD_STATE, "old"},
        {applyFoobarStatus, 2, 75, 0, FIELD_POSITION, "1:15"},
        {applyFoobarStatus, 2, 75, 0, FIELD_TRACK_BAR, "old"}, // before any track information
        {applyFoobarStatus, 2, 75, 245, FIELD_TRACK_BAR, "[---|------]"},
        {applyFoobarStatus, 2, 245, 245, FIELD_TRACK_BAR, "[----------|"},
        {applyFoobarStatus, 2, 4000, 245, FIELD_POSITION, "66:40"},
        {applyFoobarStatus, 0x4402, 75, 0, FIELD_POSITION, "1:15"}, // only the low byte is the code
        {applyFoobarStatus, 3, -2000, 0, FIELD_VOLUME, "80%"},
        {applyFoobarStatus, 3, 0, 0, FIELD_VOLUME, "100%"},
        {applyFoobarStatus, 3, -150, 0, FIELD_VOLUME, "99%"},
        {applyFoobarStatus, 4, 0, 0, FIELD_STATE, "old", false},
        {applyFoobarStatus, 9, 0, 0, FIELD_STATE, "old"},
        {applyRadLightStatus, 1, 0, 0, FIELD_STATE, ""},
        {applyRadLightStatus, 1, 1, 0, FIELD_STATE, "[stopped]"},
        {applyRadLightStatus, 1, 2, 0, FIELD_STATE, "[paused]"},
        {applyRadLightStatus, 1, 3, 0, FIELD_STATE, "old"},
        {applyRadLightStatus, 2, 30, 300, FIELD_TRACK_BAR, "[-|--------]"},
        {applyRadLightStatus, 3, 65, 0, FIELD_VOLUME, "65%"},
        {applyRadLightStatus, 4, 0, 0, FIELD_VOLUME, "old", false},
    };
    for (const auto &c : cases) {
        ReaderFields f(FOOBAR_VERSION_SIZE);
        PluginTrack track;
        track.lengthSeconds = c.length;
        c.handler(c.wParam, c.lParam, "[paused]", "[stopped]", track, f.view());
        EXPECT_EQ(f[c.field], c.want) << c.wParam << " " << c.lParam;
        EXPECT_EQ(track.active, c.active) << c.wParam << " " << c.lParam;
    }
}

TEST(RadLightTrack, PayloadBoundaries) {
    const Payload p = radLightTrack(245.9, u"C:\\Music\\Song.flac");
    const size_t full = p.bytes.size();
    struct Case {
        size_t cbData;
        const char *title, *duration;
    } cases[] = {
        {full, "Song", "4:05"},     // exact fit
        {full - 2, "Song", "4:05"}, // no terminator
        {full - 3, "Song", "4:05"}, // an odd byte is no character
        {RADLIGHT_PATH_OFFSET + 2 * 9, "", "4:05"},      // "C:\Music\": a folder and no name
        {RADLIGHT_PATH_OFFSET + 2 * 8, "Music", "4:05"}, // "C:\Music"
        {RADLIGHT_PATH_OFFSET, "old", "4:05"},
        {RADLIGHT_PATH_OFFSET - 1, "old", "old"}, // one short of the length
        {0, "old", "old"},
    };
    for (const auto &c : cases) {
        ReaderFields f(RADLIGHT_VERSION_SIZE);
        f.set(FIELD_VERSION, "");
        PluginTrack track;
        const std::vector<unsigned char> data = p.first(c.cbData);
        applyRadLightTrack(data.data(), data.size(), wideToAsciiFallback, track, f.view());
        SCOPED_TRACE(c.cbData);
        EXPECT_TRUE(track.active);
        EXPECT_EQ(f[FIELD_VERSION], "RadLight 4");
        EXPECT_EQ(f[FIELD_TITLE], c.title);
        EXPECT_EQ(f[FIELD_DURATION], c.duration);
    }
}

TEST(RadLightTrack, PathForms) {
    struct Case {
        std::u16string path;
        double length;
        const char *title, *duration;
        int32_t stored;
    } cases[] = {
        {u"C:\\Music\\Song.flac", 245.0, "Song", "4:05", 245},
        {u"C:\\Music\\a.b.flac", 0.5, "a.b", "0:00", 0},
        {u"C:\\Music\\Song", 60, "Song", "1:00", 60}, // no extension
        {u"Song.flac", 60, "old", "1:00", 60},         // no folder
        {u"C:\\Music\\Caf\u00e9.mp3", 60, "Caf?", "1:00", 60},
        {u"C:\\" + std::u16string(300, u'x') + u".mp3", 60, nullptr, "1:00", 60},
        {u"C:\\x.mp3", std::nan(""), "x", "0:00", 0},
        {u"C:\\x.mp3", 1e300, "x", "35791394", 2147483647},
        {u"C:\\x.mp3", -90.0, "x", "-1:-30", -90},
    };
    for (const auto &c : cases) {
        const Payload p = radLightTrack(c.length, c.path);
        ReaderFields f(RADLIGHT_VERSION_SIZE);
        PluginTrack track;
        applyRadLightTrack(p.bytes.data(), p.bytes.size(), wideToAsciiFallback, track, f.view());
        EXPECT_EQ(f[FIELD_TITLE], c.title ? c.title : std::string(RADLIGHT_TITLE_SIZE - 1, 'x'));
        EXPECT_EQ(f[FIELD_DURATION], c.duration);
        EXPECT_EQ(track.lengthSeconds, c.stored);
    }
}

TEST(RadLightTrack, UnalignedPayload) {
    const Payload p = radLightTrack(245.0, u"C:\\Song.mp3");
    std::vector<unsigned char> shifted(p.bytes.size() + 1);
    std::memcpy(shifted.data() + 1, p.bytes.data(), p.bytes.size());
    ReaderFields f(RADLIGHT_VERSION_SIZE);
    PluginTrack track;
    applyRadLightTrack(shifted.data() + 1, p.bytes.size(), wideToAsciiFallback, track, f.view());
    EXPECT_EQ(f[FIELD_TITLE], "Song");
    EXPECT_EQ(f[FIELD_DURATION], "4:05");
}

TEST(TcmpTrack, PayloadBoundaries) {
    Payload p;
    p.putText(TCMP_TITLE_OFFSET, "Artist - Song\0"s);
    p.putText(TCMP_DURATION_OFFSET, "4:05\0"s);
    p.putText(TCMP_PLAYLIST_LENGTH_OFFSET, "12\0"s);
    p.putText(TCMP_TRACK_NUMBER_OFFSET, "3\0"s);
    p.putText(TCMP_VOLUME_OFFSET, "80%\0"s);
    p.putText(TCMP_POSITION_OFFSET, "1:01\0"s);
    p.putText(TCMP_TRACK_BAR_OFFSET, "[--|-------]\0"s);
    p.putText(TCMP_STATE_OFFSET, "paused\0"s);
    const size_t full = p.bytes.size();
    struct Case {
        size_t cbData;
        const char *duration, *bar, *state;
        uint16_t written;
    } cases[] = {
        {full, "4:05", "[--|-------]", "paused", 0xFFF & ~(fieldBit(5) | fieldBit(6) | fieldBit(7) | fieldBit(9))},
        {full - 1, "4:05", "[--|-------]", "paused", 0xFFF & ~(fieldBit(5) | fieldBit(6) | fieldBit(7) | fieldBit(9))},
        {TCMP_STATE_OFFSET + 3, "4:05", "[--|-------]", "pau", 0xFFF & ~(fieldBit(5) | fieldBit(6) | fieldBit(7) | fieldBit(9))},
        {TCMP_STATE_OFFSET, "4:05", "[--|-------]", "old", 0xFFF & ~(fieldBit(2) | fieldBit(5) | fieldBit(6) | fieldBit(7) | fieldBit(9))},
        {TCMP_DURATION_OFFSET + 1, "4", "old", "old", fieldBit(FIELD_TITLE) | fieldBit(FIELD_DURATION)},
        {TCMP_DURATION_OFFSET, "old", "old", "old", fieldBit(FIELD_TITLE)},
        {0, "old", "old", "old", 0},
    };
    for (const auto &c : cases) {
        ReaderFields f(TCMP_VERSION_SIZE);
        const std::vector<unsigned char> data = p.first(c.cbData);
        EXPECT_EQ(applyTcmpTrack(data.data(), data.size(), f.view()), c.written) << c.cbData;
        EXPECT_EQ(f[FIELD_DURATION], c.duration) << c.cbData;
        EXPECT_EQ(f[FIELD_TRACK_BAR], c.bar) << c.cbData;
        EXPECT_EQ(f[FIELD_STATE], c.state) << c.cbData;
        EXPECT_EQ(f[FIELD_TITLE], c.cbData > 0 ? "Artist - Song" : "old") << c.cbData;
    }
}

TEST(TcmpTrack, UnterminatedTextsAreCutToTheirFields) {
    Payload p;
    p.putText(TCMP_TITLE_OFFSET, std::string(TCMP_STATE_OFFSET + 20, 'z')); // no NUL anywhere
    ReaderFields f(TCMP_VERSION_SIZE);
    applyTcmpTrack(p.bytes.data(), p.bytes.size(), f.view());
    EXPECT_EQ(f[FIELD_TITLE], std::string(FIELD_SIZE - 1, 'z'));
    EXPECT_EQ(f[FIELD_DURATION], std::string(FIELD_DURATION_SIZE - 1, 'z'));
    EXPECT_EQ(f[FIELD_STATE], std::string(20, 'z'));
    EXPECT_EQ(f[FIELD_VERSION], "old");
}

TEST(ZoomPlayer, NotificationsInTurn) {
    ReaderFields f(ZOOM_VERSION_SIZE);
    ZoomPlayerTrack track; // as at program start
    struct Step {
        uintptr_t code;
        intptr_t value;
        std::string atom; // handed over as read, without a terminator
        size_t field;
        const char *want;
    } steps[] = {
        {ZOOM_TIMELINE, 0, "1:23 / 4:56", FIELD_POSITION, "1:23"},
        {ZOOM_TIMELINE, 0, "1:23 / 4:56", FIELD_DURATION, "4:56"},
        {ZOOM_TIMELINE, 0, "1:23 / 4:56", FIELD_TRACK_BAR, "[--|-------]"}, // 83 x 10 / 296 = 2
        {ZOOM_TIMELINE, 0, "4:56 / 9:99", FIELD_DURATION, "4:56"},          // parsed once per file
        {ZOOM_TIMELINE, 0, "4:56 / 9:99", FIELD_TRACK_BAR, "[----------|"},
        {ZOOM_FILE, 0, "C:\\Video\\Film.part1.avi", FIELD_TITLE, "Film.part1"},
        {ZOOM_TIMELINE, 0, "0:30 / 1:00:00", FIELD_DURATION, "1:00:00"},
        {ZOOM_TIMELINE, 0, "0:30 / 1:00:00", FIELD_TRACK_BAR, "[-----|----]"}, // length 60 x 1 + 0
        {ZOOM_FILE, 0, "Film.avi", FIELD_TITLE, "Film.part1"},                  // no folder
        {ZOOM_TIMELINE, 0, "0:05", FIELD_POSITION, "0:05"},                    // no duration yet...
        {ZOOM_TIMELINE, 0, "0:06 / 2:00", FIELD_DURATION, "2:00"},            // ...so it comes with the next
        {ZOOM_TRACK, 0, "3/12", FIELD_TRACK_NUMBER, "3"},
        {ZOOM_TRACK, 0, "3/12", FIELD_PLAYLIST_LENGTH, "12"},
        {ZOOM_TRACK, 0, "4/13/x", FIELD_PLAYLIST_LENGTH, "13"},
        {ZOOM_TRACK, 0, "5", FIELD_TRACK_NUMBER, "5"},
        {ZOOM_TRACK, 0, "5", FIELD_PLAYLIST_LENGTH, "13"},
        {ZOOM_TRACK, 0, "", FIELD_TRACK_NUMBER, "5"},
        {ZOOM_STATE, 1, "", FIELD_STATE, "[stopped]"},
        {ZOOM_STATE, 2, "", FIELD_STATE, "[paused]"},
        {ZOOM_STATE, 3, "", FIELD_STATE, ""},
        {ZOOM_TIMELINE, 0, "12345678901234567890", FIELD_POSITION, "1234567890123456789"}, // 19 characters read
        {ZOOM_TIMELINE, 0, "x:y / z", FIELD_TRACK_BAR, "[|---------]"},
    };
    for (const auto &s : steps) {
        const std::vector<char> atom(s.atom.begin(), s.atom.end());
        applyZoomPlayerNotify(s.code, s.value, atom.data(), atom.size(), "[paused]", "[stopped]", track, f.view());
        EXPECT_EQ(f[s.field], s.want) << s.code << " " << s.atom;
    }
}

TEST(ZoomPlayer, AtomLimits) {
    EXPECT_EQ(zoomAtomMax(ZOOM_TIMELINE), 19u);
    EXPECT_EQ(zoomAtomMax(ZOOM_FILE), 299u);
    EXPECT_EQ(zoomAtomMax(ZOOM_TRACK), 29u);
    EXPECT_EQ(zoomAtomMax(ZOOM_STATE), 0u);

    const std::string path = "C:\\" + std::string(ZOOM_FILE_MAX, 'p') + ".avi";
    ReaderFields f(ZOOM_VERSION_SIZE);
    ZoomPlayerTrack track;
    track.newFile = false;
    applyZoomPlayerNotify(ZOOM_FILE, 0, path.data(), path.size(), "", "", track, f.view());
    EXPECT_EQ(f[FIELD_TITLE], std::string(FIELD_SIZE - 1, 'p')); // the extension lay beyond
    EXPECT_TRUE(track.newFile);

    applyZoomPlayerNotify(ZOOM_FILE, 0, nullptr, 0, "", "", track, f.view());
    EXPECT_TRUE(track.newFile);
}
