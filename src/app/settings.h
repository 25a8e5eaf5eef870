#pragma once
// The settings the program keeps under Software\Quorvel\Settings: one row per
// value, in the order getSettings applies them. saveSettings writes the rows
// that have a save position, in that order, each from its control.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class SettingKind : uint8_t {
    Check,     // number 0 or 1: a check box or radio button
    Selection, // number: a combo box's selection
    Text,      // text of an edit or combo box
    Colour,    // number: the personal-status panel's colour
    Skin,      // number: position of the chosen skin
    Number,    // number written by its own operation
    Path,      // text written by its own operation
    Command,   // no value: a command sent at that point of loading
};

// What getSettings does with a row.
enum class SettingApply : uint8_t {
    Read,        // only read, for a later row
    Version,     // the upgrade note when below the current build
    Click,       // click the control when the number is not 0
    Text,        // a present text replaces the control's
    Command,     // the control's click command
    Robot,       // a robot pass, then its two check boxes
    PanelColour, // setPanelColour
    Player,      // auto-detection, or the favourite player
    UpdateCheck, // its check box, and on some starts the update check
    Skin,        // no skin, then the stored one
    MessageFile, // loadMessageFile
    LastStatus,  // resume the personal status
};

struct SettingRow {
    const char *name; // null for a command row
    SettingKind kind;
    int surface;       // a page index, or the main window (ui/pages.h)
    int id;            // its control, 0 where the value has none
    uint32_t fallback; // a missing or unreadable number
    SettingApply apply;
    uint8_t saveOrder; // position among the values saveSettings writes; 0: written elsewhere
};

constexpr size_t kSettingRows = 44;
extern const std::array<SettingRow, kSettingRows> kSettings;
// Row indexes in save order: kSaveOrder[0] is written first.
extern const std::array<uint8_t, kSettingRows> kSaveOrder;
extern const size_t kSavedSettings;

// Index of the row of a value name, or kSettingRows.
size_t settingIndex(const char *name);

// How a value fared when getSettings read it.
enum class LoadState : uint8_t { Missing, Loaded, Unreadable };

struct SettingValue {
    LoadState state = LoadState::Missing;
    uint32_t number = 0; // fallback when not loaded
    std::string text;    // loaded texts only
};
using SettingValues = std::array<SettingValue, kSettingRows>;

// What saving needs to know of loading: a value that exists but could not be
// read is written only once its control no longer holds what it held after
// loading, so a failed read never leads to a write.
struct SettingsState {
    std::array<LoadState, kSettingRows> state{};
    std::array<std::string, kSettingRows> atLoad;
    std::array<bool, kSettingRows> writeFailed{}; // reported once
    bool keyWriteFailed = false;                 // reported once until a save works again
    bool loaded = false;                         // getSettings has run: changes are saved
};

// Longest text a setting keeps, whatever its control accepts.
constexpr size_t kMaxSettingText = 1023;
