#pragma once
// The settings model: every value the program keeps under
// Software\Quorvel\Settings, held here for the whole run. Loading fills it,
// the controls show it and write their changes into it, everything else reads
// it, and saving writes it back. It knows no controls and no registry, so any
// part can be handed it.
#include "base/setting_names.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class SettingKind : uint8_t {
    Check,     // number 0 or 1: a check box or radio button
    Selection, // number: a combo box's selection
    Text,      // text of an edit or combo box
    Colour,    // number: the personal-status panel's colour
    Skin,      // number: position of the chosen skin
    Number,    // number written by its own operation
    Path,      // text written by its own operation
};

constexpr bool isTextKind(SettingKind kind) {
    return kind == SettingKind::Text || kind == SettingKind::Path;
}

// A setting's text read as an unsigned number, as a dialog reads a number
// field: leading spaces are skipped, and anything else but digits, or a
// number beyond 32 bits, is no number (0, with isNumber false).
uint32_t settingNumber(std::string_view text, bool *isNumber = nullptr);

// How a value fared when the settings were loaded.
enum class LoadState : uint8_t {
    NotRead,    // loading has not reached it (or could not start)
    Missing,    // not stored: it holds its default
    Loaded,
    Unreadable, // stored, but not as this program can read it
};

class CSettings {
public:
    using Listener = std::function<void(Setting)>;

    // Each value's kind and the default of a number.
    void define(Setting s, SettingKind kind, uint32_t fallback);

    uint32_t number(Setting s) const { return slot(s).number; }
    bool flag(Setting s) const { return slot(s).number != 0; }
    const std::string &text(Setting s) const { return slot(s).text; }
    LoadState state(Setting s) const { return slot(s).state; }

    // What loading found; a text that was not loaded takes the given default.
    void load(Setting s, LoadState state, uint32_t number, std::string text);
    // A value the user or the program chose; the listener hears of a change.
    void setNumber(Setting s, uint32_t value);
    void setText(Setting s, const std::string &value);
    void setFlag(Setting s, bool on) { setNumber(s, on ? 1u : 0u); }
    void onChange(Listener listener) { listener_ = std::move(listener); }

    // Loading is over: what a value holds now is what a save compares with.
    void finishLoading();
    bool loadingFinished() const { return loadingFinished_; }
    // Whether a save writes the value: one loading never reached is written
    // only once it was changed, and one stored unreadably only once it
    // differs from what loading left.
    bool shouldSave(Setting s) const;
    // A save wrote it: from now on it is the program's own value.
    void saved(Setting s) { slot(s).state = LoadState::Loaded; }

    // The value as saving writes it and as changes are compared: the text, or
    // the number in decimal.
    std::string rendered(Setting s) const;

private:
    struct Slot {
        SettingKind kind = SettingKind::Number;
        LoadState state = LoadState::NotRead;
        uint32_t number = 0;
        std::string text;
        bool changed = false; // by a user or the program since loading read it
        std::string atLoad;
    };
    Slot &slot(Setting s) { return slots_[static_cast<size_t>(s)]; }
    const Slot &slot(Setting s) const { return slots_[static_cast<size_t>(s)]; }
    void changedTo(Setting s);

    std::array<Slot, kSettingCount> slots_;
    Listener listener_;
    bool loadingFinished_ = false;
};
