// The level checker on the shipped levels, as `tagalong --check-levels` runs it: every
// level checked and autoplayed 100 times. Baseline: the same levels' checks without autoplay.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/resources.h"
#include "game/level/autoplayer.h"
#include "game/level/level_check.h"
#include "tests/support/paths.h"

namespace {

const std::vector<Tagalong::LevelData>& Shipped() {
    static const std::vector<Tagalong::LevelData> levels = [] {
        engine::Resources resources;
        resources.SetRoot(testing_support::ContentDir());
        std::vector<Tagalong::LevelData> out;
        for (const auto& name : resources.List("levels", ".json"))
            if (auto level = resources.LoadRecord<Tagalong::LevelData>(name)) out.push_back(*level);
        return out;
    }();
    return levels;
}

void CheckShipped(benchmark::State& state, int seeds) {
    for (auto _ : state)
        for (const auto& level : Shipped()) benchmark::DoNotOptimize(Tagalong::CheckLevel(level, 0.5f, seeds));
    state.counters["levels"] = static_cast<double>(Shipped().size());
}

void BM_CheckShippedWithoutAutoplay(benchmark::State& state) { CheckShipped(state, 0); }
void BM_CheckShippedAutoplay100(benchmark::State& state) { CheckShipped(state, 100); }

// One game of the hardest shipped level: the autoplayer's cost per swipe.
void BM_AutoplayLastLevel(benchmark::State& state) {
    const Tagalong::LevelData& level = Shipped().back();
    Tagalong::Autoplayer player(level, 0.5f);
    std::uint64_t seed = 1;
    long swipes = 0;
    for (auto _ : state) swipes += player.Play(seed++, Tagalong::kMaxAutoplaySwipes).value_or(0);
    state.counters["swipes_per_game"] =
        benchmark::Counter(static_cast<double>(swipes), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_CheckShippedWithoutAutoplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckShippedAutoplay100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayLastLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
