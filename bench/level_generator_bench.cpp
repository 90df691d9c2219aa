// The level maker on the shipped recipes, as the daily board asks it: a run of seeds each
// (day numbers from 19000, 2022-01-08; TAGALONG_BENCH_DAYS of them, 30 unless told, 365 for
// the figures), one level a seed, timed one by one for the distribution (median, 90th
// percentile and the slowest, in ms) and the boards it drew for each. Baseline, in the same
// run: the checker's full judgement (`CheckLevel` with its 100 games) of each level made,
// which the maker's own judging of every board it keeps amounts to.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/resources.h"
#include "game/flow/game_settings.h"
#include "game/level/level_generator.h"
#include "tests/support/paths.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kRecipes[] = {"easy",           "medium",          "hard",           "daily-monday",
                                "daily-tuesday",  "daily-wednesday", "daily-thursday", "daily-friday",
                                "daily-saturday", "daily-sunday"};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The value at rank `part` (0.5, 0.9, 1) of `values`, sorted here.
double Rank(std::vector<double> values, double part) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(std::lround(part * static_cast<double>(values.size() - 1)));
    return values[at];
}

void BM_GenerateAYear(benchmark::State& state) {
    engine::Resources resources;
    resources.SetRoot(testing_support::ContentDir());
    const std::string name = kRecipes[state.range(0)];
    const auto recipe = resources.LoadRecord<Tagalong::LevelRecipe>("recipes/" + name);
    const auto settings = resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings");
    if (!recipe || !settings) {
        state.SkipWithError(("no recipe or tuning for " + name).c_str());
        return;
    }
    const char* asked = std::getenv("TAGALONG_BENCH_DAYS");
    const std::uint64_t days = asked ? std::strtoull(asked, nullptr, 10) : 30;
    std::vector<double> ms, tries, checks;
    int missing = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 19000; seed < 19000 + days; ++seed) {
            const Clock::time_point start = Clock::now();
            const auto made = Tagalong::GenerateLevel(seed, *recipe, settings->suicideChance);
            ms.push_back(Ms(Clock::now() - start));
            if (!made) {
                ++missing;
                continue;
            }
            tries.push_back(made->tries);
            const Clock::time_point check = Clock::now();
            benchmark::DoNotOptimize(Tagalong::CheckLevel(made->level, settings->suicideChance, 100));
            checks.push_back(Ms(Clock::now() - check));
        }
    }
    state.SetLabel(name);
    state.counters["ms_median"] = Rank(ms, 0.5);
    state.counters["ms_p90"] = Rank(ms, 0.9);
    state.counters["ms_max"] = Rank(ms, 1.0);
    state.counters["boards_median"] = tries.empty() ? 0 : Rank(tries, 0.5);
    state.counters["boards_p90"] = tries.empty() ? 0 : Rank(tries, 0.9);
    state.counters["boards_max"] = tries.empty() ? 0 : Rank(tries, 1.0);
    state.counters["checks_per_level"] = checks.empty() ? 0 : Rank(ms, 0.5) / Rank(checks, 0.5);
    state.counters["missing"] = missing;
}

void Recipes(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kRecipes)); ++i) b->Arg(i);
}

BENCHMARK(BM_GenerateAYear)->Apply(Recipes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
