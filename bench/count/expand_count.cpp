// Expansions of the macro menu's "Progress movie" template, with the values a
// playing Winamp gives, for scripts/expand-count to count under callgrind:
// countReady expands with a value table built once, countFresh builds a fresh
// table for every expansion, as a publication does.
#include "status/macros.h"

#include <cstdlib>
#include <string>

namespace {

const char *const kWinampFields[MACRO_PLAYER_FIELDS] = {
    "4:12", "1:03", "", "", "Massive Attack - Teardrop", "192kbps", "stereo", "44kHz",
    "1742", "Winamp 5.66", "318", "[--|-------]"};

class CWinampLike : public CPlayerFieldSource {
public:
    bool hasPlayer() override { return true; }
    void refresh() override {}
    const char *fieldBuffer(size_t k) override { return kWinampFields[k]; }
    bool pullField(size_t, std::string &) override { return false; }
};

const char kTemplate[] = "%mTB% %mT% [%mD%] - %mVer%";

void fillValues(CMacroValues &values, CWinampLike &reader) {
    values.setMessageLine("Back at %cH%:%cM%");
    values.setDate("10.05.2024");
    values.setTimes(14, 7, 38, 93784, 25);
    values.setPlayer(&reader);
}

volatile size_t g_sink;

void expandReady(const CMacroValues &values) { g_sink = expandMacros(kTemplate, values).size(); }

void expandFresh(CWinampLike &reader) {
    CMacroValues values;
    fillValues(values, reader);
    expandReady(values);
}

} // namespace

extern "C" __attribute__((noinline)) void countReady(const CMacroValues &values, int n) {
    for (int i = 0; i < n; ++i)
        expandReady(values);
}

extern "C" __attribute__((noinline)) void countFresh(CWinampLike &reader, int n) {
    for (int i = 0; i < n; ++i)
        expandFresh(reader);
}

// Usage: expand_count [EXPANSIONS]. Both parts run once first, outside the
// counted functions, so symbol binding and first-use costs stay uncounted.
int main(int argc, char **argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    CWinampLike reader;
    CMacroValues values;
    fillValues(values, reader);
    expandReady(values);
    expandFresh(reader);
    countReady(values, n);
    countFresh(reader, n);
    return 0;
}
