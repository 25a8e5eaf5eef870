#include "status/macros.h"

#include "base/text.h"
#include "base/unicode_text.h"
#include "status/clock.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

constexpr std::array<const char *, MACRO_COUNT> kNames = {
    "%msg%", "%cH%", "%cM%", "%cS%", "%rD%", "%rH%",  "%rM%", "%rS%",
    "%cD%",  "%mD%", "%mP%", "%mS%", "%mV%", "%mT%",  "%mB%", "%mC%",
    "%mF%",  "%mL%", "%mVer%", "%mN%", "%mTB%", "%ID%", "%name%",
};

} // namespace

const std::array<const char *, MACRO_COUNT> &macroNames() { return kNames; }

const std::array<MacroPreset, 4> &macroPresets() {
    static const std::array<MacroPreset, 4> presets = {{
        {"Current time", "%cH%:%cM%"},
        {"Return time", "%rH%h %rM%'"},
        {"Song [bitrate/mode/samplerate]", "%mT% [%mB%/%mC%/%mF%]"},
        {"Progress movie [duration] - player", "%mTB% %mT% [%mD%] - %mVer%"},
    }};
    return presets;
}

namespace {

// n in decimal, as "%d" writes it, or as "%02d" when twoDigits.
size_t formatNumber(char *buf, uint16_t n, bool twoDigits) {
    char digits[5];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n = static_cast<uint16_t>(n / 10);
    } while (n != 0);
    if (twoDigits && count == 1)
        digits[count++] = '0';
    for (size_t i = 0; i < count; ++i)
        buf[i] = digits[count - 1 - i];
    return count;
}

} // namespace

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
        bool twoDigits;
        uint16_t number;
    } const rows[] = {
        {MACRO_TIME_HOUR, true, static_cast<uint16_t>(hour)},
        {MACRO_TIME_MINUTE, true, static_cast<uint16_t>(minute)},
        {MACRO_TIME_SECOND, true, static_cast<uint16_t>(roundDownToStep(second, step))},
        {MACRO_CLOCK_DAYS, false, clock.days},
        {MACRO_CLOCK_HOURS, false, clock.hours},
        {MACRO_CLOCK_MINUTES, true, clock.minutes},
        {MACRO_CLOCK_SECONDS, true, clock.seconds},
    };
    for (const auto &row : rows) {
        char *buf = times_[row.position - MACRO_TIME_HOUR];
        value_[row.position] = std::string_view(buf, formatNumber(buf, row.number, row.twoDigits));
    }
}

void CMacroValues::setPlayer(CPlayerFieldSource *reader) {
    for (size_t k = 0; k < MACRO_PLAYER_FIELDS; ++k) {
        value_[MACRO_PLAYER_FIRST + k] = std::string_view();
        wide_[MACRO_PLAYER_FIRST + k] = std::u16string_view();
    }
    if (!reader || !reader->hasPlayer())
        return;
    reader->refresh();
    if (reader->fieldBuffer(MACRO_PLAYER_FIELDS - 1)) {
        for (size_t k = 0; k < MACRO_PLAYER_FIELDS; ++k) {
            const char *text = reader->fieldBuffer(k);
            if (!text)
                continue;
            value_[MACRO_PLAYER_FIRST + k] = text;
            const std::u16string_view wide = reader->wideField(k);
            if (!wide.empty())
                wide_[MACRO_PLAYER_FIRST + k] = wide;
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

void CMacroValues::setWideValue(size_t position, std::u16string_view text) {
    if (position < MACRO_COUNT)
        wide_[position] = text.data() ? text : std::u16string_view(u"", 0);
}

void CMacroValues::dropPlainWideCopies(WidenAnsi widen) {
    for (size_t pos = 0; pos < MACRO_COUNT; ++pos)
        if (hasWide(pos) && widen(value_[pos]) == wide_[pos])
            wide_[pos] = std::u16string_view();
}

bool CMacroValues::anyWide() const {
    for (size_t pos = 0; pos < STATUS_MACRO_COUNT; ++pos)
        if (hasWide(pos))
            return true;
    return false;
}

namespace {

// The status macro names by their first two letters: "%mT%" and "%mTB%", and
// "%mV%" and "%mVer%", share theirs, so a key holds at most two names.
constexpr size_t nameKey(char first, char second) {
    return (static_cast<unsigned char>(first) & 31u) << 6 | (static_cast<unsigned char>(second) & 63u);
}

// Up to 8 bytes of text, the first in the lowest byte.
constexpr uint64_t littleWord(const char *s, size_t n) {
    uint64_t word = 0;
    for (size_t i = 0; i < n && i < 8; ++i)
        word |= uint64_t{static_cast<unsigned char>(s[i])} << 8 * i;
    return word;
}

// The same for 8 bytes, in a form compilers read as one load.
inline uint64_t littleWord8(const char *s) {
    const auto *b = reinterpret_cast<const unsigned char *>(s);
    return uint64_t{b[0]} | uint64_t{b[1]} << 8 | uint64_t{b[2]} << 16 | uint64_t{b[3]} << 24 |
           uint64_t{b[4]} << 32 | uint64_t{b[5]} << 40 | uint64_t{b[6]} << 48 | uint64_t{b[7]} << 56;
}

struct NameIndex {
    uint8_t length[STATUS_MACRO_COUNT] = {};
    uint64_t word[STATUS_MACRO_COUNT] = {}; // the name as littleWord reads it
    uint64_t mask[STATUS_MACRO_COUNT] = {}; // its bytes in that word
    uint8_t slots[32 * 64][2] = {};         // table position + 1, 0 for none
    bool fits = true;
};

constexpr NameIndex makeNameIndex() {
    NameIndex index;
    for (size_t pos = 0; pos < STATUS_MACRO_COUNT; ++pos) {
        const char *name = kNames[pos];
        uint8_t n = 0;
        while (name[n])
            ++n;
        index.length[pos] = n;
        index.word[pos] = littleWord(name, n);
        index.mask[pos] = littleWord("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", n);
        uint8_t *slot = index.slots[nameKey(name[1], name[2])];
        if (slot[0] != 0)
            ++slot;
        index.fits = index.fits && *slot == 0 && name[0] == '%' && n >= 4 && n <= 8;
        *slot = static_cast<uint8_t>(pos + 1);
    }
    return index;
}

constexpr NameIndex kIndex = makeNameIndex();
static_assert(kIndex.fits, "status macro names start with '%', have 4 to 8 characters, and at "
                           "most two share their first two letters");
constexpr size_t NAME_MIN = 4;

// Where a status macro name starts in a text, and which one. Names of the
// table are never prefixes of one another, so one position starts at most one.
struct NameAt {
    uint16_t offset;
    uint8_t position;
};
// Enough for a working text of names that share their '%' ("%cH%cH%...").
constexpr size_t NAMES_AT_MAX = MACRO_TEXT_MAX / (NAME_MIN - 1) + 1;

// Lists every status macro name in text, in order, and returns the set of
// their table positions.
uint32_t findNames(std::string_view text, NameAt *found, size_t &count) {
    uint32_t present = 0;
    count = 0;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (end - p >= static_cast<ptrdiff_t>(NAME_MIN)) {
        p = static_cast<const char *>(std::memchr(p, '%', static_cast<size_t>(end - p) - (NAME_MIN - 1)));
        if (!p)
            break;
        // Bytes past the end read as 0, which no name holds.
        const uint64_t word = end - p >= 8 ? littleWord8(p) : littleWord(p, static_cast<size_t>(end - p));
        for (uint8_t slot : kIndex.slots[nameKey(p[1], p[2])]) {
            if (slot == 0)
                break;
            const size_t pos = slot - 1u;
            if ((word & kIndex.mask[pos]) == kIndex.word[pos]) {
                found[count++] = {static_cast<uint16_t>(p - text.data()), static_cast<uint8_t>(pos)};
                present |= 1u << pos;
                break;
            }
        }
        ++p; // the closing '%' of a name may open the next one
    }
    return present;
}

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

// The passes of the table order, run only for the names the text holds: after
// each pass the new text is searched again, since its values and the joins
// around them may hold names of later passes.
std::string expandMacros(std::string_view tmpl, const CMacroValues &values) {
    static_assert(STATUS_MACRO_COUNT <= 32, "a pass set fits in 32 bits");
    char bufs[2][MACRO_TEXT_MAX + 1];
    NameAt names[NAMES_AT_MAX];
    size_t count;
    // A template longer than the working text is cut like any pass's output.
    std::string_view text = tmpl.substr(0, MACRO_TEXT_MAX);
    uint32_t passes = findNames(text, names, count);
    int next = 0;
    while (passes != 0) {
        const size_t pos = static_cast<size_t>(__builtin_ctz(passes));
        const size_t nameLen = kIndex.length[pos];
        const std::string_view value = values.value(pos);
        Output out{bufs[next]};
        size_t scan = 0;
        for (size_t i = 0; i < count && !out.full(); ++i) {
            const size_t found = names[i].offset;
            if (names[i].position != pos || found < scan)
                continue; // another name, or one sharing its '%' with the last match
            // A match right at the scan position follows a name's closing '%',
            // so an escaping '!' always lies at or after the scan position.
            const bool escaped = found > scan && text[found - 1] == '!';
            const size_t begin = escaped ? found - 1 : found;
            out.append(text.data() + scan, begin - scan);
            if (!escaped)
                out.append(value.data(), value.size());
            scan = found + nameLen;
        }
        out.append(text.data() + scan, text.size() - scan);
        text = std::string_view(out.buf, out.len);
        next = 1 - next;
        passes = findNames(text, names, count) & ~0u << pos << 1;
    }
    return std::string(text);
}

// The passes as expandMacros runs them, over UTF-16: pass by pass in table
// order, each replacing its name from left to right where no match before it
// took its '%', "!" before a name removing both, and the text cut after each.
std::u16string expandWideMacros(std::string_view tmpl, const CMacroValues &values, WidenAnsi widen) {
    std::u16string text = widen(tmpl);
    text.resize(cutUtf16(text, MACRO_TEXT_MAX).size());
    for (size_t pos = 0; pos < STATUS_MACRO_COUNT; ++pos) {
        const std::u16string name = widen(kNames[pos]);
        size_t found = text.find(name);
        if (found == std::u16string::npos)
            continue;
        const std::u16string value = values.hasWide(pos) ? std::u16string(values.wideValue(pos)) : widen(values.value(pos));
        std::u16string out;
        size_t scan = 0;
        for (; found != std::u16string::npos; found = text.find(name, scan)) {
            const bool escaped = found > scan && text[found - 1] == u'!';
            out.append(text, scan, (escaped ? found - 1 : found) - scan);
            if (!escaped)
                out += value;
            scan = found + name.size();
            if (out.size() >= MACRO_TEXT_MAX)
                break;
        }
        if (scan < text.size())
            out.append(text, scan, std::u16string::npos);
        out.resize(cutUtf16(out, MACRO_TEXT_MAX).size());
        text = std::move(out);
    }
    return text;
}

ExpandedStatus expandStatus(std::string_view tmpl, CMacroValues &values, WidenAnsi widen) {
    ExpandedStatus status;
    status.text = expandMacros(tmpl, values);
    values.dropPlainWideCopies(widen);
    status.wide = values.anyWide() ? expandWideMacros(tmpl, values, widen) : widen(status.text);
    return status;
}
