#pragma once
// How the settings model meets the registry and the start: one row per value,
// in the order getSettings applies them (ui/setting_controls.h tells which
// control shows it). saveSettings writes the rows that have a save position,
// in that order, each from the model.
#include "base/settings_store.h"

#include <array>
#include <cstddef>
#include <cstdint>

// What getSettings does with a row once every value is read.
enum class SettingApply : uint8_t {
    Read,        // only read, for a later row or for its user
    Version,     // the upgrade note when below the current build
    Show,        // shown by its control; the control does the rest
    Switch,      // shown, and what its box switches on is switched on
    Text,        // shown by its control
    ClockTarget, // shown, then the clock starts against the target date
    Robot,       // a robot pass, then the robot on
    PanelColour, // setPanelColour
    Player,      // auto-detection, or the favourite player
    UpdateCheck, // on some starts the update check
    Skin,        // no skin, then the stored one
    MessageFile, // loadMessageFile
    LastStatus,  // resume the personal status
};

struct SettingRow {
    Setting key; // the row's place in the model, which is also its place here
    const char *name;
    SettingKind kind;
    uint32_t fallback; // a missing or unreadable number
    SettingApply apply;
    uint8_t saveOrder; // position among the values saveSettings writes; 0: written elsewhere
};

constexpr size_t kSettingRows = kSettingCount;
extern const std::array<SettingRow, kSettingRows> kSettings;
// Row indexes in save order: kSaveOrder[0] is written first.
extern const std::array<uint8_t, kSettingRows> kSaveOrder;
extern const size_t kSavedSettings;

// Index of the row of a value name, or kSettingRows.
size_t settingIndex(const char *name);
inline const SettingRow &rowOf(Setting s) { return kSettings[static_cast<size_t>(s)]; }

// Longest text a setting keeps, whatever its control accepts.
constexpr size_t kMaxSettingText = 1023;
