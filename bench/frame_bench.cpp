// What the game costs per frame without drawing, and how long it takes to reach
// its first frame: the shipped content, booted as the program boots it, on the
// headless clock. Baselines: the frame and the start of an engine with an empty scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/level/level_builder.h"
#include "tests/support/paths.h"
#include "toolkit/core/log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The save lives in memory: a win writes the progress, and the run must not touch a file.
// Every chapter is open in it, so that a run of many wins never comes to a gate.
class MemorySettings : public engine::SettingsBackend {
public:
    std::optional<std::string> Read() override { return text_; }
    // as the file's does, into the settings' kept text
    bool ReadInto(std::string& text) override {
        if (text_) text.assign(*text_);
        return text_.has_value();
    }
    bool Write(const std::string& text, engine::StorageFault&) override {
        text_ = text;
        return true;
    }
    std::optional<std::string> Quarantine(engine::StorageFault&) override { return "memory"; }
    std::string Describe() const override { return "memory"; }

private:
    std::optional<std::string> text_ = R"({"stars_data": "{\"levels\": [], \"opened\": 1000000}"})";
};

// A level of w x h cells: the runner at the bottom's middle, walls on about one cell in
// twelve, scattered by a fixed pattern so that slides have different lengths, and the
// bots spread over the free cells of the upper two thirds.
Tagalong::LevelData Level(int w, int h, int bots) {
    Tagalong::LevelData level;
    level.name = "Bench";
    level.levelSize = {w, h};
    level.startPos = {w / 2, 0};
    std::vector<glm::ivec2> free;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::ivec2 cell{x, y};
            if (cell == level.startPos) continue;
            if ((x * 7 + y * 13) % 12 == 5)
                level.walls.push_back(cell);
            else if (y >= h / 3)
                free.push_back(cell);
        }
    const std::size_t stride = free.size() / static_cast<std::size_t>(bots);
    for (int i = 0; i < bots; ++i) level.bots.push_back(free[static_cast<std::size_t>(i) * stride]);
    return level;
}

void Configure(engine::Engine& engine) {
    engine.screen.width = 720;
    engine.screen.height = 1280;
    engine.screen.currentRefreshRate = 60;
    engine.resources.SetRoot(testing_support::ContentDir());
    engine.settings.Open(std::make_unique<MemorySettings>(), &engine.console);
}

// The game booted on the shipped content and brought into play on the large level.
struct Session {
    engine::Engine engine;
    int errors = 0;

    Session(int w, int h, int bots) : w_(w), h_(h), bots_(bots) {
        Configure(engine);
        engine.console.SetSink([this](const engine::ConsoleEntry& e) { errors += e.type == engine::LogType::Error; });
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        Enter();
    }
    // The level again in the same engine, as a player's next try or next level: the scene
    // reloads, and what the engine keeps between scenes stays warm.
    void Restart() {
        Game::Fsm().Signal<std::string>(Playing() ? "restart" : "result_ok");
        Enter();
    }
    bool Playing() const { return In("States.SPlay"); }
    int Bots() const { return static_cast<int>(units->childCount()) - 1; }

    engine::Transform* units = nullptr;

private:
    bool In(const char* state) const {
        auto& s = Game::Fsm().currentState();
        return s && s->ToString() == state;
    }
    // The "Play" scene loads at the end of a frame and its builder starts in the next: the
    // level is handed to the first builder seen that has not built one yet.
    void Enter() {
        Tagalong::LevelBuilder* builder = nullptr;
        for (int i = 0; i < 20 && !builder; ++i) {
            engine.Frame(kFrame);
            builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
            if (builder && builder->transform().Find("UnitsGroup")) builder = nullptr;
        }
        if (!builder) std::abort();
        builder->data = std::make_shared<Tagalong::LevelData>(Level(w_, h_, bots_));
        engine.Frame(kFrame);
        if (In("States.SLobby")) Game::Fsm().Signal<std::string>("btn_play");
        engine.Frame(kFrame);
        units = builder->transform().Find("UnitsGroup");
        if (!units || Bots() != bots_ || !Playing()) std::abort();
    }

    int w_, h_, bots_;
};

void Report(benchmark::State& state, std::size_t allocations, double bots, int restarts) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    if (bots >= 0) state.counters["bots"] = bots / n;
    if (restarts >= 0) state.counters["restarts"] = restarts;
}

// Arguments: width, height and bots of the level (and for moving, the fewest bots left and
// whether the game's trace lines are written, as it writes them, or hidden by the log level).
void Levels(benchmark::internal::Benchmark* b, const std::vector<std::vector<std::int64_t>>& levels) {
    for (const auto& args : levels) b->Args(args);
    std::vector<std::string> names{"w", "h", "bots", "fewest", "trace"};
    names.resize(levels.front().size());
    b->ArgNames(names);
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
    Session s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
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

// Allocations made in one kind of frame.
struct Tally {
    long frames = 0;
    std::size_t allocations = 0, most = 0;
    void Add(std::size_t made) {
        ++frames;
        allocations += made;
        most = std::max(most, made);
    }
    void Merge(const Tally& other) {
        frames += other.frames;
        allocations += other.allocations;
        most = std::max(most, other.most);
    }
    double PerFrame() const { return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0; }
};

// A swipe every two seconds (long enough for the longest slide), turning a quarter
// each time; held for three frames, as a key press would be. The level starts over in
// the same engine (untimed) once fewer than `fewest` bots are left, or when it is won. Allocations are counted
// apart for the frames that take the swipe (the move builds its animations then), the
// frames with a catch, the frame of a win, and the other frames, in which the figures only
// slide; and once more for the warm frames alone, after the session's first level and a level's first swipes.
void BM_PlayMoving(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int start = static_cast<int>(state.range(2)), fewest = static_cast<int>(state.range(3));
    Session s(w, h, start);
    // the game writes trace lines at every swipe; a build that hides them does not make them
    if (state.range(4) == 0) KestrelTools::Core::Log::SetLevel(KestrelTools::Core::Log::LogLevel::Info);
    constexpr int kPeriod = 120, kHeld = 3, kWarmSwipes = 3;
    const struct {
        const char* axis;
        float value;
    } swipes[] = {{"Vertical", 1}, {"Horizontal", 1}, {"Vertical", -1}, {"Horizontal", -1}};
    long frame = 0;
    int restarts = 0;
    double bots = 0;
    // every frame, and the warm ones: once the engine has played a level (its first catch, its
    // first sounds) and after the level's first swipes, once their lists have grown
    Tally coldSwipe, coldCatch, coldSlide, warmSwipe, warmCatch, warmSlide, winFrames;
    for (auto _ : state) {
        const long phase = frame % kPeriod;
        const auto& swipe = swipes[(frame / kPeriod) % 4];
        if (phase == 0) s.engine.input.SetAxisSource(swipe.axis, swipe.value);
        if (phase == kHeld) s.engine.input.SetAxisSource(swipe.axis, 0);
        const int botsBefore = s.Bots();
        const std::size_t before = bench::Allocations();
        s.engine.Frame(kFrame);
        const std::size_t made = bench::Allocations() - before;
        const bool warm = restarts > 0 && frame >= static_cast<long>(kWarmSwipes) * kPeriod;
        if (!s.Playing())
            winFrames.Add(made);
        else if (phase <= kHeld)
            (warm ? warmSwipe : coldSwipe).Add(made);
        else if (s.Bots() < botsBefore)
            (warm ? warmCatch : coldCatch).Add(made);
        else
            (warm ? warmSlide : coldSlide).Add(made);
        bots += s.Bots();
        ++frame;
        if (!s.Playing() || s.Bots() < fewest) {
            state.PauseTiming();
            s.Restart();
            ++restarts;
            frame = 0;
            state.ResumeTiming();
        }
    }
    Tally allSwipe = coldSwipe, allCatch = coldCatch, allSlide = coldSlide;
    allSwipe.Merge(warmSwipe);
    allCatch.Merge(warmCatch);
    allSlide.Merge(warmSlide);
    Report(state, allSwipe.allocations + allCatch.allocations + allSlide.allocations + winFrames.allocations, bots,
           restarts);
    state.counters["allocs_swipe_frame"] = allSwipe.PerFrame();
    state.counters["allocs_catch_frame"] = allCatch.PerFrame();
    state.counters["allocs_slide_frame"] = allSlide.PerFrame();
    state.counters["allocs_slide_frame_max"] = static_cast<double>(allSlide.most);
    state.counters["allocs_win_frame"] = winFrames.PerFrame();
    state.counters["warm_swipe_frame"] = warmSwipe.PerFrame();
    state.counters["warm_catch_frame"] = warmCatch.PerFrame();
    state.counters["warm_slide_frame"] = warmSlide.PerFrame();
    state.counters["warm_frame_max"] = static_cast<double>(std::max({warmSwipe.most, warmCatch.most, warmSlide.most}));
    if (s.errors) state.SkipWithError("the game reported errors");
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
// the game's own size, then more cells, then more bots
BENCHMARK(BM_PlayStandingStill)
    ->Apply([](auto* b) {
        Levels(b, {{15, 20, 12}, {30, 40, 12}, {64, 64, 12}, {15, 20, 24}, {15, 20, 48}});
    }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayMoving)
    ->Apply([](auto* b) {
        Levels(b,
               {{15, 20, 12, 10, 1},
                {15, 20, 12, 0, 1},
                {30, 40, 12, 10, 1},
                {64, 64, 12, 10, 1},
                {15, 20, 24, 22, 1},
                {15, 20, 48, 46, 1},
                {15, 20, 12, 10, 0},
                {15, 20, 12, 0, 0}});
    }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartEmpty)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
