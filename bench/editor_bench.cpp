// What the level editor's status costs after a change: the checks (the baseline), one
// frame's share of autoplay (LevelEditor::kSwipesPerFrame swipes), and all 100 tries. The
// level is the editor's largest grid a phone shows, walled so that the autoplayer rarely
// wins and plays every try to its 200 swipes: the most a change can ask.
#include <benchmark/benchmark.h>

#include "game/editor/level_editor.h"
#include "game/editor/level_status.h"

namespace {

Tagalong::LevelData Hard() {
    Tagalong::LevelData level;
    level.levelSize = {9, 15};
    level.startPos = {0, 0};
    for (int y = 1; y < 15; y += 2)
        for (int x = y % 4 == 1 ? 1 : 0; x < 9; x += 2) level.walls.push_back({x, y});
    level.bots = {{8, 14}, {4, 8}, {8, 2}};
    return level;
}

void BM_StatusChecksAlone(benchmark::State& state) {
    const Tagalong::LevelData level = Hard();
    for (auto _ : state) {
        Tagalong::LevelStatus status;
        status.Check(level, 0.5f);
        benchmark::DoNotOptimize(status.Line());
    }
}

void BM_StatusOneFrame(benchmark::State& state) {
    const Tagalong::LevelData level = Hard();
    for (auto _ : state) {
        Tagalong::LevelStatus status;
        status.Check(level, 0.5f);
        status.Step(Tagalong::LevelEditor::kSwipesPerFrame);
        benchmark::DoNotOptimize(status.Line());
    }
}

void BM_StatusAllTries(benchmark::State& state) {
    const Tagalong::LevelData level = Hard();
    int frames = 0;
    for (auto _ : state) {
        Tagalong::LevelStatus status;
        status.Check(level, 0.5f);
        for (frames = 0; !status.done(); ++frames) status.Step(Tagalong::LevelEditor::kSwipesPerFrame);
        benchmark::DoNotOptimize(status.Line());
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_StatusChecksAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusOneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusAllTries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
