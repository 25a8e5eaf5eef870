// libFuzzer harness of the macro expansion: arbitrary template bytes against
// arbitrary values, including '!' escapes and names inside the values,
// checked against the plain passes of macros_reference.h.
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//       tests/fuzz/macros_fuzz.cpp src/status/macros.cpp src/status/clock.cpp src/base/text.cpp
#include "macros_reference.h"
#include "status/clock.h"
#include "status/macros.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Splits the input at 0xFF bytes: the template first, then one value per part.
class CInput {
public:
    CInput(const uint8_t *data, size_t size)
        : rest_(reinterpret_cast<const char *>(data), size) {}
    std::string_view next() {
        const size_t end = rest_.find('\xFF');
        const std::string_view part = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return part;
    }
    uint32_t number() {
        uint32_t n = 0;
        for (char c : next().substr(0, 4))
            n = n << 8 | static_cast<unsigned char>(c);
        return n;
    }

private:
    std::string_view rest_;
};

class CPullReader : public CPlayerFieldSource {
public:
    explicit CPullReader(const std::string *fields) : fields_(fields) {}
    bool hasPlayer() override { return true; }
    void refresh() override {}
    const char *fieldBuffer(size_t) override { return nullptr; }
    bool pullField(size_t k, std::string &out) override {
        out = fields_[k];
        return !out.empty();
    }

private:
    const std::string *fields_;
};

std::u16string latin1(std::string_view bytes) {
    std::u16string wide;
    for (char c : bytes)
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return wide;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CInput in(data, size);
    const std::string tmpl(in.next());
    CMacroValues values;
    values.setMessageLine(in.next());
    values.setDate(in.next());
    const uint32_t clock = in.number();
    values.setTimes(clock % 24, clock / 24 % 60, clock / 1440 % 60, in.number(),
                    secondsStep(in.number() % 100, true));
    std::string fields[MACRO_PLAYER_FIELDS];
    for (auto &field : fields)
        field.assign(in.next());
    CPullReader reader(fields);
    values.setPlayer(&reader);

    const std::string out = expandMacros(tmpl, values);
    if (out.size() > MACRO_TEXT_MAX || out != referenceExpandMacros(tmpl, values))
        std::abort();
    // The robot's names are never expanded, so a template without '%' is
    // returned as it was, cut to the working text.
    if (tmpl.find('%') == std::string::npos && out != tmpl.substr(0, MACRO_TEXT_MAX))
        std::abort();

    // In UTF-16, with every byte its own unit, the wide expansion is the
    // single-byte one widened; a wide title of any units keeps it in bounds.
    if (expandWideMacros(tmpl, values, latin1) != latin1(out))
        std::abort();
    const std::string_view wideBytes = in.next();
    std::u16string title;
    for (size_t i = 0; i + 1 < wideBytes.size(); i += 2)
        title += static_cast<char16_t>(static_cast<unsigned char>(wideBytes[i]) |
                                       static_cast<unsigned char>(wideBytes[i + 1]) << 8);
    values.setWideValue(MACRO_PLAYER_FIRST + 4, title);
    const ExpandedStatus both = expandStatus(tmpl, values, latin1);
    if (both.text != out || both.wide.size() > MACRO_TEXT_MAX)
        std::abort();
    return 0;
}
