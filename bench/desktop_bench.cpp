// The desktop renderer under Mesa's software rasteriser (offscreen, 720x1280, two
// rasteriser threads unless LP_NUM_THREADS says otherwise): whole frames (game
// step, draw, wait for the pixels) and the renderer's own CPU cost per draw, on the
// screenshot tests' scene grown to a large level (9 x 12 cells, 30 walls, 8 bots),
// and on the shipped game's lobby and first level. Baseline: the same frame of a
// scene with nothing in it. Also counts heap allocations (operator new) per draw once warm.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include <time.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "bench/allocation_counter.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/host/gl/gl_api.h"
#include "engine/host/gl/renderer.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game.h"
#include "tests/support/paths.h"

namespace {

const std::string kFixture = (testing_support::SourceRoot() / "tests/fixtures/render_scene").string();
const std::string kFont = testing_support::ContentDir() + "/fonts/DejaVuSans-Bold.ttf";

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("LP_NUM_THREADS", "2", 0);  // a two-core machine's share
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
        const char* missing = nullptr;
        if (context && !engine::gl::LoadFunctions([](const char* n) { return SDL_GL_GetProcAddress(n); }, &missing))
            context = nullptr;
    }
    static Window& Get() {
        static Window w;
        return w;
    }
};

struct Scene {
    engine::Engine engine;
    std::unique_ptr<engine::gl::Renderer> renderer;

    explicit Scene(bool populated) {
        tagalong_app::RegisterAllComponents(engine);
        engine.console.SetSink([](const engine::ConsoleEntry&) {});
        engine.screen.width = 720;
        engine.screen.height = 1280;
        engine.resources.SetRoot(kFixture);
        if (populated) {
            engine.Boot("LevelEditor");
            Grow();
        }
        renderer = std::make_unique<engine::gl::Renderer>(engine::gl::Dialect::Desktop330, kFont, engine.console);
    }

    void Grow() {
        engine::SceneObject* floor = engine.FindObject("Floor");
        floor->transform().localScale = {9, 1, 12};
        engine.FindObject("Main Camera")->GetComponent<engine::Camera>()->orthographicSize = 11.0f;
        auto wall = engine::LoadMaterial(engine, "materials/Wall");
        auto bot = engine::LoadMaterial(engine, "materials/Bot");
        for (int i = 0; i < 25; ++i) {
            auto& w = engine.CreateObject("Wall");
            const int row = i / 9;
            w.transform().localPosition = {float(i % 9) - 4.0f, 0.5f, float(row) * 4.0f - 5.5f};
            w.AddComponent<engine::MeshRenderer>().SetSharedMaterial(wall);
        }
        for (int i = 0; i < 6; ++i) {
            auto& b = engine.CreateObject("Bot");
            b.transform().localPosition = {float(i) - 3.0f, 0.0f, 3.5f};
            b.transform().localScale = glm::vec3(0.7f);
            auto& a = b.AddComponent<engine::Animator>();
            a.states = {"Idle", "Run"};
            a.CrossFade(i % 2 ? "Run" : "Idle", 0.0f);
            auto& r = b.AddComponent<engine::SkinnedMeshRenderer>();
            r.mesh = "figures/Bot";
            r.SetSharedMaterial(bot);
        }
    }

    void Frame() {
        engine.Frame(1.0f / 60.0f);
        renderer->Draw(engine);
    }
};

// The shipped game as the program boots it, in its lobby (0) or on its first level (1),
// once the screens' slides and fades are over.
struct GameScreen {
    engine::Engine engine;
    std::unique_ptr<engine::gl::Renderer> renderer;
    int errors = 0;

    explicit GameScreen(bool playing) {
        engine.console.SetSink([this](const engine::ConsoleEntry& e) { errors += e.type == engine::LogType::Error; });
        engine.screen.width = 720;
        engine.screen.height = 1280;
        engine.screen.currentRefreshRate = 60;
        engine.resources.SetRoot(testing_support::ContentDir());
        renderer = std::make_unique<engine::gl::Renderer>(engine::gl::Dialect::Desktop330, kFont, engine.console);
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        for (int i = 0; i < 180; ++i) Frame();
        if (playing) {
            Game::Fsm().Signal<std::string>("btn_play");
            for (int i = 0; i < 120; ++i) Frame();
        }
    }

    void Frame() {
        engine.Frame(1.0f / 60.0f);
        renderer->Draw(engine);
    }
};

// CPU time of every thread of the process: ours and the rasteriser's.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frames as the screen shows them, and the work they cost on all threads, which
// other programs on the machine disturb less than the frame rate.
template <class Drawn>
void Frames(benchmark::State& state, Drawn& drawn) {
    for (int i = 0; i < 30; ++i) drawn.Frame();
    engine::gl::Finish();
    const double cpu = ProcessSeconds();
    for (auto _ : state) {
        drawn.Frame();
        SDL_GL_SwapWindow(Window::Get().window);
        engine::gl::Finish();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["all_threads_ms"] = (ProcessSeconds() - cpu) * 1000.0 / n;
}

void WholeFrames(benchmark::State& state) {
    if (!Window::Get().context) return state.SkipWithError("no offscreen GL context");
    Scene scene(state.range(0) != 0);
    Frames(state, scene);
}
BENCHMARK(WholeFrames)->ArgName("scene")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void GameFrames(benchmark::State& state) {
    if (!Window::Get().context) return state.SkipWithError("no offscreen GL context");
    GameScreen game(state.range(0) != 0);
    Frames(state, game);
    if (game.errors) state.SkipWithError("the game reported errors");
}
BENCHMARK(GameFrames)->ArgName("playing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void RendererCpu(benchmark::State& state) {
    if (!Window::Get().context) return state.SkipWithError("no offscreen GL context");
    Scene scene(state.range(0) != 0);
    for (int i = 0; i < 30; ++i) scene.Frame();
    engine::gl::Finish();
    std::size_t allocated = 0;
    for (auto _ : state) {
        scene.engine.Frame(1.0f / 60.0f);
        // Read after the game step, so the step's own allocations stay out of the count.
        const std::size_t before = bench::Allocations();
        auto start = std::chrono::steady_clock::now();
        scene.renderer->Draw(scene.engine);
        auto end = std::chrono::steady_clock::now();
        allocated += bench::Allocations() - before;
        // UseManualTime makes this value, in seconds, the iteration's time, so the game step and
        // the Finish below run unmeasured.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine::gl::Finish();  // the rasteriser's work stays out of the draw's time
    }
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}
BENCHMARK(RendererCpu)->ArgName("scene")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
