// One watcher pass over conversation windows that were all examined before:
// what every tick costs while nothing new opens.
#include "robot/conversation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Handle values as the window manager hands them out.
uintptr_t handle(size_t i) { return 0x000A0326 + i * 0x20004; }

// Arguments: windows open now, and windows seen earlier in the run and since
// closed, which the set keeps.
void BM_PassOverSeenWindows(benchmark::State &state) {
    const auto open = static_cast<size_t>(state.range(0));
    const auto earlier = static_cast<size_t>(state.range(1));
    CSeenWindows seen;
    for (size_t i = 0; i < earlier + open; ++i)
        seen.add(handle(i));
    std::vector<uintptr_t> windows;
    for (size_t i = earlier; i < earlier + open; ++i)
        windows.push_back(handle(i));
    std::string title;
    size_t titleReads = 0;
    for (auto _ : state) {
        size_t skipped = 0;
        for (uintptr_t w : windows) {
            const WindowStep step = classifyWindow(
                seen, w, [&] { ++titleReads; return std::string("Ann (ann) - Instant Message"); }, title);
            skipped += step == WindowStep::Seen;
        }
        benchmark::DoNotOptimize(skipped);
    }
    if (titleReads != 0)
        state.SkipWithError("a seen window's title was read");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(open));
}
BENCHMARK(BM_PassOverSeenWindows)
    ->ArgNames({"open", "earlier"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({20, 500});

} // namespace
