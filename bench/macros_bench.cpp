// Expansions per second of the macro menu's four ready templates, with the
// values a playing Winamp gives.
#include "status/macros.h"

#include <benchmark/benchmark.h>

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

void fillValues(CMacroValues &values, CWinampLike &reader) {
    values.setMessageLine("Back at %cH%:%cM%");
    values.setDate("10.05.2024");
    values.setTimes(14, 7, 38, 93784, 25);
    values.setPlayer(&reader);
}

void BM_ExpandPreset(benchmark::State &state) {
    const MacroPreset &preset = macroPresets()[static_cast<size_t>(state.range(0))];
    CWinampLike reader;
    CMacroValues values;
    fillValues(values, reader);
    for (auto _ : state)
        benchmark::DoNotOptimize(expandMacros(preset.text, values));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(preset.caption);
}
BENCHMARK(BM_ExpandPreset)->DenseRange(0, 3);

// As a publication does it: a fresh value table every time.
void BM_BuildValuesAndExpandPreset(benchmark::State &state) {
    const MacroPreset &preset = macroPresets()[static_cast<size_t>(state.range(0))];
    CWinampLike reader;
    for (auto _ : state) {
        CMacroValues values;
        fillValues(values, reader);
        benchmark::DoNotOptimize(expandMacros(preset.text, values));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(preset.caption);
}
BENCHMARK(BM_BuildValuesAndExpandPreset)->DenseRange(0, 3);

// Worst case: a full 699-character template with every status macro in it.
void BM_ExpandFullTemplate(benchmark::State &state) {
    std::string tmpl;
    while (tmpl.size() < MACRO_TEXT_MAX)
        for (size_t i = 0; i < STATUS_MACRO_COUNT; ++i)
            tmpl += std::string(macroNames()[i]) + " ";
    tmpl.resize(MACRO_TEXT_MAX);
    CWinampLike reader;
    CMacroValues values;
    fillValues(values, reader);
    for (auto _ : state)
        benchmark::DoNotOptimize(expandMacros(tmpl, values));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandFullTemplate);

} // namespace
