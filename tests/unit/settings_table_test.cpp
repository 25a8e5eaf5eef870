#include "base/setting_names.h"
#include "app/settings.h"
#include "ui/setting_controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(SettingsTable, EveryRowIsANamedValueOnceInItsPlaceInTheModel) {
    std::set<std::string> names;
    for (size_t i = 0; i < kSettingRows; ++i) {
        const SettingRow &row = kSettings[i];
        ASSERT_NE(row.name, nullptr);
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
        EXPECT_EQ(static_cast<size_t>(row.key), i) << row.name;
        EXPECT_EQ(&rowOf(row.key), &row) << row.name;
    }
}

TEST(SettingsTable, ValuesWithAControlAreShownOnTheirSurface) {
    // Every value that is saved from the interface has a control, except the
    // panel colour and the skin, which belong to the painting.
    for (const SettingRow &row : kSettings) {
        if (!row.saveOrder)
            continue;
        const bool painted = row.key == Setting::PsBkColor || row.key == Setting::SkinId;
        EXPECT_EQ(settingControl(row.key).id == 0, painted) << row.name;
    }
}

TEST(SettingsTable, SavesEachValueOnceInTheWrittenOrder) {
    // The order saveSettings writes in.
    const char *const written[] = {
        setting::kKeepOnTop, setting::kPsBkColor, setting::kUseYM, setting::kUseGT, setting::kUseMSN,
        setting::kUseTrillian, setting::kUseSkype, setting::kDaderAutoStart, setting::kPlayerAutoDet,
        setting::kSetPS, setting::kNoPlayerStatusFlag, setting::kFavPlayer, setting::kYStatusIcon,
        setting::kZeroTimeStatusFlag, setting::kUseLastSetPS, setting::kDaderMinAnswered,
        setting::kDaderCloseBuzz, setting::kDaderCloseAll, setting::kChkNVatStart, setting::kAnimWin,
        setting::kMsgStyle, setting::kPlugin00, setting::kCountUp, setting::kWinampPause, setting::kWinampStop,
        setting::kFormatData, setting::kModuloSeconds, setting::kMediaFormat, setting::kMediaFormat2,
        setting::kMediaFormat3, setting::kMsgInterval, setting::kBrbYear, setting::kBrbMonth, setting::kBrbDay,
        setting::kBrbHour, setting::kBrbMinute, setting::kSkinId, setting::kDaderAnswerPace,
        setting::kMediaSessionAutoDet, setting::kUseTextFile, setting::kTextFilePath, setting::kTextFileStopped,
        setting::kPreferPlaying,
    };
    ASSERT_EQ(kSavedSettings, std::size(written));
    for (size_t n = 0; n < kSavedSettings; ++n)
        EXPECT_STREQ(kSettings[kSaveOrder[n]].name, written[n]) << "position " << n;
}

TEST(SettingsTable, ValuesWrittenElsewhereAreNotSaved) {
    for (const char *name : {setting::kVersion, setting::kLastMsgFile, setting::kUpdateHost, setting::kUpdatePage,
                             setting::kUpdatePort, setting::kCycleMs}) {
        const size_t i = settingIndex(name);
        ASSERT_LT(i, kSettingRows) << name;
        EXPECT_EQ(kSettings[i].saveOrder, 0) << name;
    }
    EXPECT_EQ(settingIndex("NoSuchValue"), kSettingRows);
}
