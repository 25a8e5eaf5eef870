#include "status/macros.h"

#include "app/text.h"
#include "status/clock.h"

#include <cstring>

const std::array<const char *, MACRO_COUNT> &macroNames() {
    static const std::array<const char *, MACRO_COUNT> names = {
        "%msg%", "%cH%", "%cM%", "%cS%", "%rD%", "%rH%",  "%rM%", "%rS%",
        "%cD%",  "%mD%", "%mP%", "%mS%", "%mV%", "%mT%",  "%mB%", "%mC%",
        "%mF%",  "%mL%", "%mVer%", "%mN%", "%mTB%", "%ID%", "%name%",
    };
    return names;
}

const std::array<MacroPreset, 4> &macroPresets() {
    static const std::array<MacroPreset, 4> presets = {{
        {"Current time", "%cH%:%cM%"},
        {"Return time", "%rH%h %rM%'"},
        {"Song [bitrate/mode/samplerate]", "%mT% [%mB%/%mC%/%mF%]"},
        {"Progress movie [duration] - player", "%mTB% %mT% [%mD%] - %mVer%"},
    }};
    return presets;
}

CMacroValues::CMacroValues() {
    msg_[0] = '\0';
    date_[0] = '\0';
    value_[MACRO_ROBOT_ID] = "User ID";
    value_[MACRO_ROBOT_NAME] = "Contact name";
}

void CMacroValues::setMessageLine(std::string_view line) {
    value_[MACRO_MSG] = std::string_view(msg_, copyCapped(msg_, line));
}

void CMacroValues::setDate(std::string_view date) {
    value_[MACRO_DATE] = std::string_view(date_, copyCapped(date_, date));
}

void CMacroValues::setTimes(unsigned hour, unsigned minute, unsigned second, uint32_t count,
                            unsigned step) {
    const ClockFields clock = clockFields(count, step);
    struct {
        size_t position;
        const char *format;
        uint16_t number;
    } const rows[] = {
        {MACRO_TIME_HOUR, "%02d", static_cast<uint16_t>(hour)},
        {MACRO_TIME_MINUTE, "%02d", static_cast<uint16_t>(minute)},
        {MACRO_TIME_SECOND, "%02d", static_cast<uint16_t>(roundDownToStep(second, step))},
        {MACRO_CLOCK_DAYS, "%d", clock.days},
        {MACRO_CLOCK_HOURS, "%d", clock.hours},
        {MACRO_CLOCK_MINUTES, "%02d", clock.minutes},
        {MACRO_CLOCK_SECONDS, "%02d", clock.seconds},
    };
    for (const auto &row : rows) {
        char *buf = times_[row.position - MACRO_TIME_HOUR];
        size_t n = formatCapped(buf, sizeof times_[0], row.format, row.number);
        value_[row.position] = std::string_view(buf, n);
    }
}

void CMacroValues::setPlayer(CPlayerFieldSource *reader) {
    for (size_t k = 0; k < MACRO_PLAYER_FIELDS; ++k)
        value_[MACRO_PLAYER_FIRST + k] = std::string_view();
    if (!reader || !reader->hasPlayer())
        return;
    reader->refresh();
    if (reader->fieldBuffer(MACRO_PLAYER_FIELDS - 1)) {
        for (size_t k = 0; k < MACRO_PLAYER_FIELDS; ++k) {
            const char *text = reader->fieldBuffer(k);
            if (text)
                value_[MACRO_PLAYER_FIRST + k] = text;
        }
        return;
    }
    for (size_t k = 0; k < MACRO_PLAYER_FIELDS; ++k) {
        pulled_[k].clear();
        if (reader->pullField(k, pulled_[k]))
            value_[MACRO_PLAYER_FIRST + k] = pulled_[k];
    }
}

void CMacroValues::setValue(size_t position, std::string_view text) {
    if (position < MACRO_COUNT)
        value_[position] = text;
}

namespace {

// One pass's output. Anything that would go past 699 characters is dropped:
// the text is cut there, and macros beyond the cut are never reached.
struct Output {
    char *buf;
    size_t len = 0;

    bool full() const { return len == MACRO_TEXT_MAX; }
    void append(const char *src, size_t n) {
        if (n > MACRO_TEXT_MAX - len)
            n = MACRO_TEXT_MAX - len;
        if (n == 0)
            return; // an absent value has no data pointer at all
        std::memcpy(buf + len, src, n);
        len += n;
    }
};

} // namespace

std::string expandMacros(std::string_view tmpl, const CMacroValues &values) {
    char bufs[2][MACRO_TEXT_MAX + 1];
    // A template longer than the working text is cut like any pass's output.
    size_t len = tmpl.size() < MACRO_TEXT_MAX ? tmpl.size() : MACRO_TEXT_MAX;
    if (len != 0)
        std::memcpy(bufs[0], tmpl.data(), len);
    int cur = 0;

    const auto &names = macroNames();
    for (size_t pos = 0; pos < STATUS_MACRO_COUNT; ++pos) {
        const std::string_view text(bufs[cur], len);
        const std::string_view name = names[pos];
        size_t found = text.find(name);
        if (found == std::string_view::npos)
            continue; // the pass would copy the text unchanged
        const std::string_view value = values.value(pos);
        Output out{bufs[1 - cur]};
        size_t scan = 0;
        while (found != std::string_view::npos && !out.full()) {
            // A match right at the scan position follows a name's closing '%',
            // so an escaping '!' always lies at or after the scan position.
            const bool escaped = found > scan && text[found - 1] == '!';
            const size_t begin = escaped ? found - 1 : found;
            out.append(text.data() + scan, begin - scan);
            if (!escaped)
                out.append(value.data(), value.size());
            scan = found + name.size();
            found = text.find(name, scan);
        }
        out.append(text.data() + scan, len - scan);
        len = out.len;
        cur = 1 - cur;
    }
    return std::string(bufs[cur], len);
}
