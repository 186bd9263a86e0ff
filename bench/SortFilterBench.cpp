// Sorting a million pane items by each key, and filtering a million names.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "GeneratedNames.h"
#include "panes/ItemComparer.h"
#include "panes/VisualFilter.h"

namespace {

using namespace quorvane;

constexpr std::size_t kItemCount = 1'000'000;

// The items are built once, on the first call, and both benchmarks share them. SortByKey calls
// this before its timed loop, so building is never timed.
std::vector<PaneItem>& Items() {
    static std::vector<PaneItem> items = [] {
        std::vector<std::string> names = quorvane_bench::GenerateNames(kItemCount);
        std::mt19937_64 random(7);
        std::vector<PaneItem> made(kItemCount);
        for (std::size_t i = 0; i < kItemCount; ++i) {
            PaneItem& item = made[i];
            item.name = std::move(names[i]);
            // order keeps the generation index, so items that compare equal on a key still have a
            // distinct value.
            item.order = static_cast<std::uint32_t>(i);
            // About one item in ten is a folder and keeps its default size. The others get a size
            // below 2^32.
            if (random() % 10 == 0) item.attributes |= attr::Folder;
            else item.size = random() % (1ull << 32);
            // Only the first of the three times is set: seconds from 1,500,000,000 up to
            // 1,699,999,999.
            item.times = {FileTimeFromUnix(1'500'000'000 + static_cast<std::int64_t>(random() % 200'000'000), 0), 0, 0};
        }
        return made;
    }();
    return items;
}

void SortByKey(benchmark::State& state) {
    SortRequest request;
    request.key = static_cast<SortKey>(state.range(0));
    std::vector<PaneItem*> shuffled;
    for (PaneItem& item : Items()) shuffled.push_back(&item);
    // The fixed seed gives every key the same starting order.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1));
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made outside timing, so each timed sort starts from the shuffled order
        // rather than from already sorted entries.
        std::vector<PaneItem*> entries = shuffled;
        state.ResumeTiming();
        SortItems(entries, request);
        benchmark::DoNotOptimize(entries.data());
    }
    // One iteration counts as 1,000,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kItemCount));
}
BENCHMARK(SortByKey)
    ->ArgName("key")
    ->Arg(static_cast<int>(SortKey::Name))
    ->Arg(static_cast<int>(SortKey::Type))
    ->Arg(static_cast<int>(SortKey::Size))
    ->Arg(static_cast<int>(SortKey::Date))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void MatchesFilterOnAMillionNames(benchmark::State& state) {
    // The filter is parsed once, outside the timed loop, so only Matches is measured.
    const VisualFilter filter = *VisualFilter::Parse("*.cpp,*.h,-test*");
    const std::vector<PaneItem>& items = Items();
    std::size_t shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (const PaneItem& item : items) shown += filter.Matches(item.name) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
    // kIsRate divides names by elapsed time, and kInvert turns that into time per name.
    state.counters["ns_per_name"] = benchmark::Counter(static_cast<double>(state.iterations() * kItemCount),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // shown is the count from the last iteration, the same on every pass.
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(MatchesFilterOnAMillionNames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
