// What the game costs per frame without drawing, and how long it takes to reach
// its first frame: the shipped content, booted as the program boots it, on the
// headless clock. Baselines: the frame and the start of an engine with an empty scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "app/game_setup.h"
#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/level/level_builder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The save lives in memory: a win writes the progress, and the run must not touch a file.
class MemorySettings : public engine::SettingsBackend {
public:
    std::optional<std::string> Read() override { return text_; }
    bool Write(const std::string& text, std::string&) override {
        text_ = text;
        return true;
    }
    std::string Quarantine() override { return "memory"; }
    std::string Describe() const override { return "memory"; }

private:
    std::optional<std::string> text_;
};

// A large level: 15 x 20 cells, 12 bots, the runner at the bottom's middle, walls
// scattered so that slides have different lengths.
Tagalong::LevelData LargeLevel() {
    Tagalong::LevelData level;
    level.name = "Bench";
    level.levelSize = {15, 20};
    level.startPos = {7, 0};
    for (int i = 0; i < 24; ++i) level.walls.push_back({(i * 7 + 3) % 15, (i * 11 + 5) % 20});
    for (int i = 0; i < 12; ++i) level.bots.push_back({(i * 4 + 1) % 15, 8 + (i * 5) % 12});
    return level;
}

void Configure(engine::Engine& engine) {
    engine.screen.width = 720;
    engine.screen.height = 1280;
    engine.screen.currentRefreshRate = 60;
    engine.resources.SetRoot(TAGALONG_CONTENT_DIR);
    engine.settings.Open(std::make_unique<MemorySettings>(), &engine.console);
}

// The game booted on the shipped content and brought into play on the large level.
struct Session {
    engine::Engine engine;
    int errors = 0;

    Session() {
        Configure(engine);
        engine.console.SetSink([this](const engine::ConsoleEntry& e) { errors += e.type == engine::LogType::Error; });
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        // the "Play" scene loads at the end of a frame; its builder starts in the next
        Tagalong::LevelBuilder* builder = nullptr;
        for (int i = 0; i < 10 && !builder; ++i) {
            engine.Frame(kFrame);
            builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
        }
        if (!builder) std::abort();
        builder->data = std::make_shared<Tagalong::LevelData>(LargeLevel());
        engine.Frame(kFrame);
        Game::Fsm().Signal<std::string>("btn_play");
        engine.Frame(kFrame);
        units = builder->transform().Find("UnitsGroup");
        if (!units || Bots() != 12 || !Playing()) std::abort();
    }
    bool Playing() const {
        auto& s = Game::Fsm().currentState();
        return s && s->ToString() == "States.SPlay";
    }
    int Bots() const { return static_cast<int>(units->childCount()) - 1; }

    engine::Transform* units = nullptr;
};

void Report(benchmark::State& state, std::size_t allocations, double bots, int restarts) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    if (bots >= 0) state.counters["bots"] = bots / n;
    if (restarts >= 0) state.counters["restarts"] = restarts;
}

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Engine engine;
    Configure(engine);
    engine.Frame(kFrame);
    const std::size_t before = bench::Allocations();
    for (auto _ : state) engine.Frame(kFrame);
    Report(state, bench::Allocations() - before, -1, -1);
}

void BM_PlayStandingStill(benchmark::State& state) {
    Session s;
    for (int i = 0; i < 120; ++i) s.engine.Frame(kFrame);  // the start's animations and fades are over
    const std::size_t before = bench::Allocations();
    double bots = 0;
    for (auto _ : state) {
        s.engine.Frame(kFrame);
        bots += s.Bots();
    }
    Report(state, bench::Allocations() - before, bots, 0);
    if (s.errors) state.SkipWithError("the game reported errors");
}

// A swipe every two seconds (long enough for the longest slide), turning a quarter
// each time; held for three frames, as a key press would be. The level starts over
// once fewer than `fewest_bots` bots are left, or when it is won.
void BM_PlayMoving(benchmark::State& state) {
    const int fewest = static_cast<int>(state.range(0));
    auto s = std::make_unique<Session>();
    constexpr int kPeriod = 120;
    const struct {
        const char* axis;
        float value;
    } swipes[] = {{"Vertical", 1}, {"Horizontal", 1}, {"Vertical", -1}, {"Horizontal", -1}};
    long frame = 0;
    int restarts = 0, errors = 0;
    double bots = 0;
    std::size_t allocations = 0, before = bench::Allocations();
    for (auto _ : state) {
        const long phase = frame % kPeriod;
        const auto& swipe = swipes[(frame / kPeriod) % 4];
        if (phase == 0) s->engine.input.SetAxisSource(swipe.axis, swipe.value);
        if (phase == 3) s->engine.input.SetAxisSource(swipe.axis, 0);
        s->engine.Frame(kFrame);
        bots += s->Bots();
        ++frame;
        if (!s->Playing() || s->Bots() < fewest) {
            state.PauseTiming();
            allocations += bench::Allocations() - before;
            errors += s->errors;
            s.reset();
            s = std::make_unique<Session>();
            ++restarts;
            frame = 0;
            before = bench::Allocations();
            state.ResumeTiming();
        }
    }
    allocations += bench::Allocations() - before;
    Report(state, allocations, bots, restarts);
    if (errors + s->errors) state.SkipWithError("the game reported errors");
}

void BM_StartEmpty(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        Configure(engine);
        engine.Frame(kFrame);
    }
}

// From nothing to the end of the first frame, the "Play" scene loaded in it.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        Configure(engine);
        engine.console.SetSink([](const engine::ConsoleEntry&) {});
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        engine.Frame(kFrame);
    }
}

}  // namespace

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayStandingStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayMoving)->Arg(10)->Arg(0)->ArgName("fewest_bots")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartEmpty)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
