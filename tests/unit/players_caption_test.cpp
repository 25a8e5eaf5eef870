#include "players/caption_rules.h"
#include "players/player_text.h"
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

TEST(CaptionRules, AWideCaptionGivesTheWideCopiesOfWhatTheBytesGave) {
    const std::u16string jp = u"\u6771\u4EAC\u306E\u591C"; // "Tokyo night", outside any Western code page
    struct Case {
        CaptionRule rule;
        std::u16string caption;
        size_t field;
        std::u16string wide;
    } const cases[] = {
        {MPC, jp + u".mp3 - Media Player Classic", FIELD_TITLE, jp},
        {REAL, u"RealPlayer: " + jp, FIELD_TITLE, u" " + jp},
        {CRYSTAL, u"C:\\Music\\" + jp + u".ogg", FIELD_TITLE, jp},
        {ONE, u"003 " + jp + u".mp3", FIELD_TITLE, jp},
        {ULTRA, u"7. " + jp + u" (3:45)", FIELD_TITLE, u" " + jp},
        {ULTRA, u"7. " + jp + u" (3:45)", FIELD_DURATION, u"3:45"},
        // Past the 249 units a caption is read to, nothing more is seen.
        {REAL, u"R:" + std::u16string(300, u'\u03A9'), FIELD_TITLE, std::u16string(247, u'\u03A9')},
    };
    for (const Case &c : cases) {
        ReaderFields f;
        std::u16string wide[PLAYER_FIELD_COUNT];
        PlayerFieldBuffers view = f.view();
        view.wide = wide;
        std::string bytes; // what the code page makes of it
        for (char16_t unit : c.caption)
            bytes += unit < 0x80 ? static_cast<char>(unit) : '?';
        applyCaption(c.rule, bytes.data(), bytes.size(), view);
        keepWideCaption(c.rule, c.caption, view);
        EXPECT_TRUE(wide[c.field] == c.wide) << bytes;
        EXPECT_TRUE(wide[FIELD_VERSION].empty()) << "a field the caption does not give has no copy";
        // The single-byte text put anew takes its copy away.
        FieldWriter(view).put(c.field, "plain");
        EXPECT_TRUE(wide[c.field].empty()) << bytes;
    }
}
