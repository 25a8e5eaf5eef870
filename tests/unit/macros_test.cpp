#include "../fuzz/macros_reference.h"
#include "status/clock.h"
#include "status/macros.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// 14:07:38, a count of 1 d 2 h 3 min 4 s, no message line, no player.
void setClockValues(CMacroValues &v, unsigned step = DEFAULT_SECONDS_STEP,
                    uint32_t count = 93784) {
    v.setTimes(14, 7, 38, count, step);
}

std::string expand(std::string_view tmpl, const CMacroValues &v) { return expandMacros(tmpl, v); }

// Every byte its own unit: a code page the tests can see through.
std::u16string latin1(std::string_view bytes) {
    std::u16string wide;
    for (char c : bytes)
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return wide;
}

class CFakeReader : public CPlayerFieldSource {
public:
    bool player = true;
    bool pull = false;
    int refreshes = 0;
    std::vector<size_t> pulled;
    std::string buffers[MACRO_PLAYER_FIELDS];

    bool hasPlayer() override { return player; }
    void refresh() override {
        ++refreshes;
        buffers[4] = "Song " + std::to_string(refreshes);
    }
    const char *fieldBuffer(size_t k) override { return pull ? nullptr : buffers[k].c_str(); }
    bool pullField(size_t k, std::string &out) override {
        pulled.push_back(k);
        if (k == 3)
            return false; // getField gave nothing
        out = "pulled " + std::to_string(k);
        return true;
    }
};

} // namespace

TEST(MacroNames, TableOrderAndShape) {
    const auto &names = macroNames();
    ASSERT_EQ(names.size(), 23u);
    EXPECT_STREQ(names[MACRO_MSG], "%msg%");
    EXPECT_STREQ(names[MACRO_TIME_SECOND], "%cS%");
    EXPECT_STREQ(names[MACRO_CLOCK_SECONDS], "%rS%");
    EXPECT_STREQ(names[MACRO_DATE], "%cD%");
    EXPECT_STREQ(names[MACRO_PLAYER_FIRST], "%mD%");
    EXPECT_STREQ(names[MACRO_PLAYER_FIRST + 4], "%mT%");
    EXPECT_STREQ(names[18], "%mVer%");
    EXPECT_STREQ(names[20], "%mTB%");
    EXPECT_STREQ(names[MACRO_ROBOT_ID], "%ID%");
    EXPECT_STREQ(names[MACRO_ROBOT_NAME], "%name%");
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
}

TEST(ExpandMacros, Table) {
    struct Case {
        const char *tmpl;
        const char *msg;   // null: no line selected
        const char *title; // null: no player
        unsigned step;
        const char *want;
    } cases[] = {
        {"%cH%:%cM%:%cS%", nullptr, nullptr, 25, "14:07:25"},
        {"%cH%:%cM%:%cS%", nullptr, nullptr, 60, "14:07:00"}, // step above 59
        {"%cH%:%cM%:%cS%", nullptr, nullptr, 1, "14:07:38"},
        {"%rD%d %rH%h %rM%m %rS%s", nullptr, nullptr, 1, "1d 2h 03m 04s"},
        {"%rD%d %rH%h %rM%m %rS%s", nullptr, nullptr, 25, "1d 2h 03m 00s"},
        {"!%mT% - %mT%", nullptr, "Song", 25, " - Song"},
        {"%mT%", nullptr, nullptr, 25, ""},
        {"Now: %mT%", nullptr, nullptr, 25, "Now: "},
        {"%msg%", "Back at %cH%:%cM%", nullptr, 25, "Back at 14:07"},
        {"%msg%", nullptr, nullptr, 25, ""},
        {"[%msg%] %mT%", "on %mT%", "Song", 25, "[on Song] Song"},
        {"%MT%", nullptr, "Song", 25, "%MT%"},
        {"100%", nullptr, "Song", 25, "100%"},
        {"%xyz%", nullptr, "Song", 25, "%xyz%"},
        {"%%cH%%", nullptr, nullptr, 25, "%14%"},
        {"%cH", nullptr, nullptr, 25, "%cH"},
        // A title keeps the names of macros expanded before it...
        {"%mT%", nullptr, "%cH% o'clock %msg%", 25, "%cH% o'clock %msg%"},
        // ...and its own, which is never scanned again...
        {"%mT%", nullptr, "%mT%!", 25, "%mT%!"},
        // ...but those after it are expanded.
        {"%mT%", nullptr, "at %mTB%", 25, "at [---|------]"},
        {"%mVer% %mV% %mTB% %mT%", nullptr, "Song", 25, "Winamp 5.66 80% [---|------] Song"},
        {"%ID% %name%", nullptr, "Song", 25, "%ID% %name%"},
        // Escapes: the '!' goes with the name, even where the value is absent.
        {"!%cH%", nullptr, nullptr, 25, ""},
        {"!!%cH%", nullptr, nullptr, 25, "!"},
        {"%cH%!%cH%!", nullptr, nullptr, 25, "14!"},
        {"!%mT%", nullptr, nullptr, 25, ""},
        {"a!b! %cM", nullptr, nullptr, 25, "a!b! %cM"},
        // A '!' that a value brings in escapes the next macro's name.
        {"%msg%", "wow!%cH%", nullptr, 25, "wow"},
        {"", nullptr, "Song", 25, ""},
    };
    for (const auto &c : cases) {
        CMacroValues v;
        setClockValues(v, c.step);
        if (c.msg)
            v.setMessageLine(c.msg);
        if (c.title) {
            v.setValue(MACRO_PLAYER_FIRST + 3, "80%");
            v.setValue(MACRO_PLAYER_FIRST + 4, c.title);
            v.setValue(MACRO_PLAYER_FIRST + 9, "Winamp 5.66");
            v.setValue(MACRO_PLAYER_FIRST + 11, "[---|------]");
        }
        EXPECT_EQ(expand(c.tmpl, v), c.want) << c.tmpl;
    }
}

TEST(ExpandMacros, ClockOfZeroAndOfTheLargestCount) {
    CMacroValues v;
    setClockValues(v, 1, 0);
    EXPECT_EQ(expand("%rD% %rH% %rM% %rS%", v), "0 0 00 00");
    setClockValues(v, 1, 0xFFFFFFFF);
    EXPECT_EQ(expand("%rD% %rH% %rM% %rS%", v), "49710 6 28 15");
}

TEST(ExpandMacros, DateAndMessageLineAreCut) {
    CMacroValues v;
    v.setMessageLine(std::string(300, 'm'));
    v.setDate(std::string(150, 'd'));
    EXPECT_EQ(expand("%msg%", v), std::string(249, 'm'));
    EXPECT_EQ(expand("%cD%", v), std::string(99, 'd'));
    v.setDate("");
    EXPECT_TRUE(v.isPresent(MACRO_DATE));
    EXPECT_EQ(expand("<%cD%>", v), "<>");
}

TEST(ExpandMacros, TextIsCutAt699Characters) {
    CMacroValues v;
    setClockValues(v);
    const std::string title(249, 't');
    v.setValue(MACRO_PLAYER_FIRST + 4, title);
    v.setValue(MACRO_PLAYER_FIRST + 8, "12");
    const std::string a699(699, 'a');
    struct Case {
        std::string tmpl;
        std::string want;
    } cases[] = {
        {a699, a699},                                         // exact fit
        {a699 + "b", a699},                                   // one over
        {std::string(695, 'a') + "%cH%", std::string(695, 'a') + "14"},
        {std::string(450, 'a') + "%mT%", std::string(450, 'a') + std::string(249, 't')},
        {std::string(451, 'a') + "%mT%", std::string(451, 'a') + std::string(248, 't')},
        // The cut template ends in "%c": no longer a name.
        {std::string(697, 'a') + "%cM%", std::string(697, 'a') + "%c"},
        // Three titles fill the text; the %mL% after them is cut off.
        {"%mT%%mT%%mT%%mL%", std::string(699, 't')},
        // The cut happens in the %mT% pass, while %mL% still takes its 4 characters.
        {"%mL%%mT%%mT%%mT%", "12" + std::string(695, 't')},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string got = expand(cases[i].tmpl, v);
        EXPECT_LE(got.size(), MACRO_TEXT_MAX);
        EXPECT_EQ(got, cases[i].want) << "case " << i;
    }
}

TEST(ExpandMacros, PresetsWithWinampValues) {
    CMacroValues v;
    v.setTimes(9, 5, 0, 5400, DEFAULT_SECONDS_STEP);
    const char *player[MACRO_PLAYER_FIELDS] = {"4:12", "1:03", "", "", "Artist - Title",
                                               "192kbps", "stereo", "44kHz", "17", "Winamp 5.66",
                                               "3", "[--|-------]"};
    for (size_t k = 0; k < MACRO_PLAYER_FIELDS; ++k)
        v.setValue(MACRO_PLAYER_FIRST + k, player[k]);
    const auto &presets = macroPresets();
    const char *want[] = {"09:05", "1h 30'", "Artist - Title [192kbps/stereo/44kHz]",
                          "[--|-------] Artist - Title [4:12] - Winamp 5.66"};
    for (size_t i = 0; i < presets.size(); ++i)
        EXPECT_EQ(expand(presets[i].text, v), want[i]) << presets[i].caption;
    EXPECT_STREQ(presets[0].caption, "Current time");
}

// Templates and values built from names, pieces of names, escapes and
// filler, so that values bring in names and joins and cuts make or break them.
TEST(ExpandMacros, MatchesThePlainPassesOnMixedTexts) {
    const char *const pieces[] = {"%msg%", "%cH%", "%cD%", "%rS%", "%mD%", "%mT%", "%mTB%",
                                  "%mV%",  "%mVer%", "%mN%", "%ID%", "%name%", "%m", "%mT",
                                  "%mV", "T%", "B%", "er%", "H%", "sg%", "%", "!", "!!",
                                  "a", " ", "%%", "%M"};
    std::mt19937 random(1u);
    auto text = [&](size_t maxPieces) {
        std::string out;
        for (size_t n = random() % (maxPieces + 1); n > 0; --n)
            out += pieces[random() % std::size(pieces)];
        if (random() % 16 == 0)
            out.insert(0, random() % 700, 'x');
        return out;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string tmpl = text(12);
        std::string values[STATUS_MACRO_COUNT];
        CMacroValues v;
        for (size_t pos = 0; pos < STATUS_MACRO_COUNT; ++pos) {
            if (random() % 4 == 0)
                continue; // absent
            values[pos] = text(3);
            v.setValue(pos, values[pos]);
        }
        ASSERT_EQ(expand(tmpl, v), referenceExpandMacros(tmpl, v)) << tmpl;
        ASSERT_EQ(expandWideMacros(tmpl, v, latin1), latin1(expand(tmpl, v))) << tmpl;
    }
}

TEST(ExpandWideMacros, WideCopiesGoIntoTheUnicodeTextOnly) {
    const std::u16string kana = u"\u3042\u308A\u304C\u3068\u3046"; // "arigatou" in hiragana
    const std::u16string note = u"\U0001F3B5";                      // a surrogate pair
    struct Case {
        const char *tmpl;
        std::u16string title; // field 4's wide copy; empty for none
        std::string ansi;     // the single-byte expansion
        std::u16string wide;  // the UTF-16 one
    } const cases[] = {
        {"/m %mT% [%mD%]", kana, "/m ????? [3:45]", u"/m " + kana + u" [3:45]"},
        // Escaped, repeated, and a value that brings a later name.
        {"!%mT% %mT%%mT%", kana, " ??????????", u" " + kana + kana},
        {"%msg%", kana, "?????", kana},
        // A copy that says no more than the byte text is dropped: widened bytes.
        {"%mT%", u"?????", "?????", u"?????"},
        {"no macros \xE9", kana, "no macros \xE9", u"no macros \u00E9"},
    };
    for (const Case &c : cases) {
        CMacroValues v;
        v.setValue(MACRO_PLAYER_FIRST + 0, "3:45");
        v.setValue(MACRO_PLAYER_FIRST + 4, "?????");
        v.setValue(MACRO_MSG, "%mT%");
        if (!c.title.empty())
            v.setWideValue(MACRO_PLAYER_FIRST + 4, c.title);
        const ExpandedStatus got = expandStatus(c.tmpl, v, latin1);
        EXPECT_EQ(got.text, c.ansi) << c.tmpl;
        EXPECT_TRUE(got.wide == c.wide) << c.tmpl;
    }

    // 699 units at most, and a pair that would cross the limit is left out whole.
    const std::string tmpl = std::string(695, 'x') + "%mT%";
    for (const std::u16string &title : {u"ab" + note, u"abc" + note}) {
        CMacroValues v;
        v.setValue(MACRO_PLAYER_FIRST + 4, "????");
        v.setWideValue(MACRO_PLAYER_FIRST + 4, title);
        const ExpandedStatus got = expandStatus(tmpl, v, latin1);
        EXPECT_EQ(got.text, std::string(695, 'x') + "????");
        const std::u16string whole = std::u16string(695, u'x') + title;
        EXPECT_TRUE(got.wide == (whole.size() <= MACRO_TEXT_MAX ? whole : whole.substr(0, 698))) << title.size();
    }
}

TEST(MacroValues, RobotPlaceholdersAndAbsentValues) {
    CMacroValues v;
    EXPECT_EQ(v.value(MACRO_ROBOT_ID), "User ID");
    EXPECT_EQ(v.value(MACRO_ROBOT_NAME), "Contact name");
    EXPECT_FALSE(v.isPresent(MACRO_MSG));
    EXPECT_FALSE(v.isPresent(MACRO_PLAYER_FIRST));
    EXPECT_EQ(v.value(MACRO_PLAYER_FIRST), "");
}

TEST(MacroValues, PlayerValuesFollowTheReaderContract) {
    CMacroValues v;
    v.setPlayer(nullptr);
    EXPECT_FALSE(v.isPresent(MACRO_PLAYER_FIRST + 4));

    CFakeReader gone;
    gone.player = false;
    v.setPlayer(&gone);
    EXPECT_EQ(gone.refreshes, 0);
    EXPECT_FALSE(v.isPresent(MACRO_PLAYER_FIRST + 4));

    CFakeReader buffers; // refreshed once, then read in place
    buffers.buffers[11] = "[|---------]";
    v.setPlayer(&buffers);
    EXPECT_EQ(buffers.refreshes, 1);
    EXPECT_EQ(v.value(MACRO_PLAYER_FIRST + 4), "Song 1");
    EXPECT_TRUE(v.isPresent(MACRO_PLAYER_FIRST + 3));
    EXPECT_EQ(expand("%mTB% %mT%", v), "[|---------] Song 1");
    EXPECT_TRUE(buffers.pulled.empty());

    CFakeReader pull; // refreshed once, then every field pulled in order
    pull.pull = true;
    v.setPlayer(&pull);
    EXPECT_EQ(pull.refreshes, 1);
    EXPECT_EQ(pull.pulled, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(v.isPresent(MACRO_PLAYER_FIRST + 3));
    EXPECT_EQ(expand("%mT%|%mV%|%mTB%", v), "pulled 4||pulled 11");

    v.setPlayer(&gone); // a later expansion without the player forgets the values
    EXPECT_FALSE(v.isPresent(MACRO_PLAYER_FIRST + 4));
}
