#pragma once
// Status macros: the name table, the values of one expansion, and the
// expansion of a template.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t MACRO_COUNT = 23;        // 21 status macros and the robot's two
constexpr size_t STATUS_MACRO_COUNT = 21; // the ones expandMacros replaces
constexpr size_t MACRO_PLAYER_FIRST = 9;  // positions 9..20 are player fields 0..11
constexpr size_t MACRO_PLAYER_FIELDS = 12;

enum MacroPosition : size_t {
    MACRO_MSG = 0,
    MACRO_TIME_HOUR = 1,
    MACRO_TIME_MINUTE = 2,
    MACRO_TIME_SECOND = 3,
    MACRO_CLOCK_DAYS = 4,
    MACRO_CLOCK_HOURS = 5,
    MACRO_CLOCK_MINUTES = 6,
    MACRO_CLOCK_SECONDS = 7,
    MACRO_DATE = 8,
    MACRO_ROBOT_ID = 21,
    MACRO_ROBOT_NAME = 22,
};

// Longest working text of an expansion.
constexpr size_t MACRO_TEXT_MAX = 699;
constexpr size_t MACRO_MSG_MAX = 249;
constexpr size_t MACRO_DATE_MAX = 99;

// "%msg%", "%cH%", ... "%mTB%", "%ID%", "%name%", in table order.
const std::array<const char *, MACRO_COUNT> &macroNames();

// The ready templates of the macro menu.
struct MacroPreset {
    const char *caption;
    const char *text;
};
const std::array<MacroPreset, 4> &macroPresets();

// The current player reader as the expansion sees it. The adapter over a
// CPlayerReader forwards to hasPlayer, refresh, the field buffers and getField.
class CPlayerFieldSource {
public:
    virtual ~CPlayerFieldSource() = default;
    virtual bool hasPlayer() = 0;
    virtual void refresh() = 0;
    // Buffer and push readers: the reader's own buffer of field k, read in place.
    // A pull reader has no field-11 buffer after refresh: return null for it.
    virtual const char *fieldBuffer(size_t k) = 0;
    // Pull readers: field k, produced by getField; the adapter copies the text
    // into out and frees getField's string. False when getField gave nothing.
    virtual bool pullField(size_t k, std::string &out) = 0;
    // Buffer and push readers: the wide copy of field k, when its source gave one.
    virtual std::u16string_view wideField(size_t) { return {}; }
};

// A single-byte text in UTF-16, as the system's ANSI code page reads it.
using WidenAnsi = std::u16string (*)(std::string_view ansi);

// The value table of one expansion (or one opening of the macro menu).
// Positions 0..8 are texts it owns, 9..20 the player values, 21 and 22 the
// robot's placeholders. A value that was never set is absent.
class CMacroValues {
public:
    CMacroValues();
    CMacroValues(const CMacroValues &) = delete;
    CMacroValues &operator=(const CMacroValues &) = delete;

    // The selected message line (empty when none is selected); cut at 249.
    void setMessageLine(std::string_view line);
    // Today's date formatted with the date picture; pass "" when formatting failed. Cut at 99.
    void setDate(std::string_view date);
    // Local time, clock count and the seconds step (see secondsStep in clock.h).
    void setTimes(unsigned hour, unsigned minute, unsigned second, uint32_t count, unsigned step);
    // Player values: absent without a reader or player; otherwise one refresh, then
    // the reader's buffers in place, or for a pull reader getField for k = 0..11.
    // Buffers are borrowed: the reader must stay untouched until the expansion ends.
    void setPlayer(CPlayerFieldSource *reader);
    // Sets one value directly (tests, the robot); the text is borrowed.
    void setValue(size_t position, std::string_view text);

    bool isPresent(size_t position) const { return value_[position].data() != nullptr; }
    // Absent values read as empty text.
    std::string_view value(size_t position) const { return value_[position]; }

    // A value's wide copy, beside it (borrowed like the value); a value without
    // one is widened from its single-byte text.
    void setWideValue(size_t position, std::u16string_view text);
    bool hasWide(size_t position) const { return wide_[position].data() != nullptr; }
    std::u16string_view wideValue(size_t position) const { return wide_[position]; }
    // Drops every wide copy that says no more than its single-byte value, so
    // that the wide expansion of such values is the widened single-byte one.
    void dropPlainWideCopies(WidenAnsi widen);
    bool anyWide() const;

private:
    std::string_view value_[MACRO_COUNT];
    std::u16string_view wide_[MACRO_COUNT];
    char msg_[MACRO_MSG_MAX + 1];
    char date_[MACRO_DATE_MAX + 1];
    char times_[MACRO_DATE - MACRO_TIME_HOUR][8];
    std::string pulled_[MACRO_PLAYER_FIELDS];
};

// Replaces the 21 status macros of tmpl by their values, one macro after the
// other in table order; "!" right before a name removes both. The robot's
// %ID% and %name% are left for the robot. The result has at most 699 characters.
std::string expandMacros(std::string_view tmpl, const CMacroValues &values);

// The same expansion in UTF-16: the template, as typed, and every value
// without a wide copy are widened; the result has at most 699 units and ends
// on a whole character.
std::u16string expandWideMacros(std::string_view tmpl, const CMacroValues &values, WidenAnsi widen);

// The expansion's single-byte and UTF-16 texts. With no wide copy among the
// values the wide text is the single-byte one widened, byte for byte as before.
struct ExpandedStatus {
    std::string text;
    std::u16string wide;
};
ExpandedStatus expandStatus(std::string_view tmpl, CMacroValues &values, WidenAnsi widen);
