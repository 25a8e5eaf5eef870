#include "players/caption_rules.h"
#include "players_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr auto MPC = CaptionRule::MediaPlayerClassic;
constexpr auto REAL = CaptionRule::RealPlayer;
constexpr auto ULTRA = CaptionRule::UltraPlayer;
constexpr auto ONE = CaptionRule::OneByOne;
constexpr auto CRYSTAL = CaptionRule::CrystalPlayer;

constexpr const char *KEPT = "old";

} // namespace

TEST(CaptionRules, FieldsFromTheCaption) {
    const std::string long248(248, 'a');
    struct Case {
        CaptionRule rule;
        std::string caption; // handed over without a terminator
        const char *title;
        const char *duration = KEPT;
        const char *number = KEPT;
    } cases[] = {
        {MPC, "song.mp3 - Media Player Classic", "song"},
        {MPC, "Artist - Song.mp3 - Media Player Classic", "Artist - Song"},
        {MPC, "Media Player Classic", KEPT},
        {MPC, "abcde-x", ""},      // the cut lands on the first character
        {MPC, "abcd-x", "abcd-x"}, // it would land before the text: no cut
        {MPC, "", KEPT},

        {REAL, "RealPlayer: Radio", " Radio"},
        {REAL, "RealPlayer", KEPT},
        {REAL, "a:b:c", "b:c"},
        {REAL, "RealPlayer:", ""},
        {REAL, "RealPlayer: A\0:B"s, " A"}, // the caption ends at its NUL

        {ULTRA, "7. Artist - Song (3:45)", " Artist - Song", "3:45", "7"},
        {ULTRA, "12. Song", KEPT, KEPT, "12"},
        {ULTRA, "7. Song (3:45", KEPT, KEPT, "7"},
        {ULTRA, "7. Song )(", KEPT, KEPT, "7"}, // no '(' before the last ')'
        {ULTRA, "Song (3:45)", "Song", "3:45"},
        {ULTRA, "1.(3:45)", "", "3:45", "1"},
        {ULTRA, "(3:45)", "", "3:45"}, // nothing before the '(' to cut off
        {ULTRA, "7. Song (1234:56:78)", " Song", "1234:56:", "7"}, // field 0 holds 8 characters
        {ULTRA, "7. A (b) (3:45)", " A (b)", "3:45", "7"},

        {ONE, "03 - Song.mp3", "03 - Song"},
        {ONE, "003 Song.mp3", "Song"},
        {ONE, "Song.mp3", "Song"},
        {ONE, "ab.cd.mp3", "ab.cd"},
        {ONE, "1 2 3 Song", "2 3 Song"}, // three digits in the first five characters
        {ONE, "12345.mp3", KEPT},        // a number and no blank
        {ONE, "12", "12"},
        {ONE, "", ""},

        {CRYSTAL, "C:\\Music\\Song.mp3", "Song"},
        {CRYSTAL, "C:\\Music\\a.b.mp3", "a.b"},
        {CRYSTAL, "C:\\Music\\Song", KEPT},
        {CRYSTAL, "C:\\My.Music\\Song", KEPT},
        {CRYSTAL, "Song.mp3", ""}, // no folder: the title empties
        {CRYSTAL, "", ""},

        // GetWindowTextA reads 249 characters: exact fit, then one more that is not read.
        {REAL, ":" + long248, long248.c_str()},
        {REAL, ":" + long248 + "b", long248.c_str()},
        {MPC, std::string(249, 'x') + "-", KEPT},
        {CRYSTAL, "C:\\" + std::string(300, 't') + ".mp3", KEPT}, // the extension lies beyond
    };
    for (const auto &c : cases) {
        ReaderFields f;
        const std::vector<char> bytes(c.caption.begin(), c.caption.end());
        applyCaption(c.rule, bytes.data(), bytes.size(), f.view());
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rule) << " \"" << c.caption << "\"");
        EXPECT_EQ(f[FIELD_TITLE], c.title);
        EXPECT_EQ(f[FIELD_DURATION], c.duration);
        EXPECT_EQ(f[FIELD_TRACK_NUMBER], c.number);
        for (size_t k : {FIELD_POSITION, FIELD_STATE, FIELD_VOLUME, FIELD_VERSION, FIELD_TRACK_BAR})
            EXPECT_EQ(f[k], KEPT) << k;
    }
}

TEST(CaptionRules, HeldFieldsAreLeftAlone) {
    ReaderFields f;
    f.hold(FIELD_DURATION);
    const std::string caption = "7. Song (3:45)";
    EXPECT_EQ(applyCaption(ULTRA, caption.data(), caption.size(), f.view()),
              fieldBit(FIELD_TITLE) | fieldBit(FIELD_TRACK_NUMBER));
    EXPECT_EQ(f[FIELD_TITLE], " Song");
}

TEST(CaptionRules, EveryCaptionPlayerHasItsRow) {
    for (int id : {10, 11, 15, 16, 17}) {
        const CaptionPlayer *row = captionPlayer(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_LT(std::string(row->name).size(), row->versionSize) << id;
    }
    EXPECT_EQ(captionPlayer(1), nullptr);
    EXPECT_EQ(captionPlayer(0), nullptr);
}
