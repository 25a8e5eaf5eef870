#include "base/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
CSettings numberAndText() {
    CSettings s;
    s.define(Setting::KeepOnTop, SettingKind::Check, 0);
    s.define(Setting::MediaFormat, SettingKind::Text, 0);
    return s;
}
} // namespace

TEST(SettingsStore, SavesWhatLoadingReadOrTheUserChanged) {
    struct Case {
        const char *what;
        LoadState state;
        bool change;    // the user sets a new value
        bool changeBack; // and then the value loading left
        bool saved;
    } cases[] = {
        {"loaded", LoadState::Loaded, false, false, true},
        {"missing: its default", LoadState::Missing, false, false, true},
        {"never read: loading did not get there", LoadState::NotRead, false, false, false},
        {"never read, then changed", LoadState::NotRead, true, false, true},
        {"unreadable", LoadState::Unreadable, false, false, false},
        {"unreadable, then changed", LoadState::Unreadable, true, false, true},
        {"unreadable, changed and changed back", LoadState::Unreadable, true, true, false},
    };
    for (const Case &c : cases) {
        for (Setting key : {Setting::KeepOnTop, Setting::MediaFormat}) {
            CSettings s = numberAndText();
            s.load(key, c.state, 0, "at load");
            s.finishLoading();
            if (c.change) {
                s.setNumber(key, 1);
                s.setText(key, "typed");
            }
            if (c.changeBack) {
                s.setNumber(key, 0);
                s.setText(key, "at load");
            }
            EXPECT_EQ(s.shouldSave(key), c.saved) << c.what << " " << static_cast<int>(key);
            s.saved(key);
            EXPECT_TRUE(s.shouldSave(key)) << c.what << ": once written, the value is the program's own";
        }
    }
}

TEST(SettingsStore, TellsItsListenerOfChangesOnly) {
    CSettings s = numberAndText();
    s.load(Setting::KeepOnTop, LoadState::Loaded, 1, "");
    s.load(Setting::MediaFormat, LoadState::Loaded, 0, "%mT%");
    std::vector<Setting> heard;
    s.onChange([&](Setting key) { heard.push_back(key); });
    s.setFlag(Setting::KeepOnTop, true);
    s.setText(Setting::MediaFormat, "%mT%");
    EXPECT_TRUE(heard.empty());
    s.setFlag(Setting::KeepOnTop, false);
    s.setText(Setting::MediaFormat, "%mP%");
    EXPECT_EQ(heard, (std::vector<Setting>{Setting::KeepOnTop, Setting::MediaFormat}));
    EXPECT_EQ(s.rendered(Setting::KeepOnTop), "0");
    EXPECT_EQ(s.rendered(Setting::MediaFormat), "%mP%");
}

TEST(SettingsStore, ADefinedNumberStartsAtItsDefault) {
    CSettings s;
    s.define(Setting::UpdatePort, SettingKind::Number, 80);
    EXPECT_EQ(s.number(Setting::UpdatePort), 80u);
    EXPECT_EQ(s.state(Setting::UpdatePort), LoadState::NotRead);
    EXPECT_FALSE(s.shouldSave(Setting::UpdatePort));
}

TEST(SettingsStore, ReadsANumberFieldAsADialogDoes) {
    struct Case {
        const char *text;
        uint32_t value;
        bool isNumber;
    } cases[] = {
        {"15", 15, true},         {"0", 0, true},           {"  7", 7, true},     {"", 0, false},
        {"   ", 0, false},        {"7x", 0, false},         {"-3", 0, false},     {"4294967295", 4294967295u, true},
        {"4294967296", 0, false}, {"99999999999", 0, false}, {"1 2", 0, false},
    };
    for (const Case &c : cases) {
        bool isNumber = !c.isNumber;
        EXPECT_EQ(settingNumber(c.text, &isNumber), c.value) << '"' << c.text << '"';
        EXPECT_EQ(isNumber, c.isNumber) << '"' << c.text << '"';
    }
}
