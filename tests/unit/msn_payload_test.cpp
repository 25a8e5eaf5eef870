#include "messengers/msn_payload.h"

#include <gtest/gtest.h>

#include <string>

TEST(MsnPayload, NowPlayingFields) {
    struct Case {
        std::u16string category;
        bool on;
        std::u16string text;
        std::u16string want;
    } cases[] = {
        {u"Music", true, u"abc", u"\\0Music\\01\\0{1} - {0}\\0\\0abc\\0"},
        {u"Empty", true, u"", u"\\0Empty\\01\\0{1} - {0}\\0\\0\\0"},
        {u"Office", true, u"caf\u00E9 \u2013 x", u"\\0Office\\01\\0{1} - {0}\\0\\0caf\u00E9 \u2013 x\\0"},
        {u"Categories", true, u"t", u"\\0Categorie\\01\\0{1} - {0}\\0\\0t\\0"}, // ten characters: nine kept
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildNowPlaying(c.category, c.on, c.text), c.want);
    EXPECT_EQ(buildNowPlayingClear(), u"\\0Music\\00\\0{1} - {0}\\0\\0\\0");
}

TEST(MsnPayload, TextIsCutTo248Characters) {
    const std::u16string head = u"\\0Music\\01\\0{1} - {0}\\0\\0";
    const std::u16string pair = u"\U0001F3B5";
    struct Case {
        std::u16string text;
        std::u16string kept;
    } cases[] = {
        {std::u16string(248, u'a'), std::u16string(248, u'a')}, // exact fit
        {std::u16string(249, u'a'), std::u16string(248, u'a')},
        {std::u16string(247, u'a') + pair, std::u16string(247, u'a')}, // the pair would be split
        {std::u16string(246, u'a') + pair + u"b", std::u16string(246, u'a') + pair},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildNowPlaying(u"Music", true, c.text), head + c.kept + u"\\0") << c.text.size();
}

TEST(MsnPayload, CategoryOfTheIconCombo) {
    struct Case {
        int selection;
        std::u16string comboText;
        std::u16string want;
    } cases[] = {
        {1, u"Music", u"Music"}, {3, u"Office", u"Office"}, {0, u"- MSN Icon -", u"Empty"}, {-1, u"", u"Empty"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(msnCategory(c.selection, c.comboText), c.want) << c.selection;
}

TEST(MsnPayload, PresenceCommands) {
    const unsigned want[] = {40166, 40169, 40168, 40170, 40170, 40170, 40171, 40172, 40170, 40170, 40170};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(msnPresenceCommand(i), want[i]) << i;
    EXPECT_EQ(msnPresenceCommand(-1), 0u);
    EXPECT_EQ(msnPresenceCommand(11), 0u);
}
