// One physics step of a level-sized scene: 40 wall boxes, 8 bot spheres, a floor
// box, a runner trigger and a falling body. Baseline: the runner stands still;
// the sweep cases move it across the grid every step.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

// Builds one scene per benchmark run and times single physics steps on it. The constructor places
// the colliders and keeps a pointer to the runner's transform; Step writes a new x through that
// pointer before stepping the world. Nothing is reset between iterations, so the falling body
// carries its state from one step to the next.
struct Level {
    engine::Engine eng;
    engine::Transform* runner = nullptr;

    Level() {
        for (int i = 0; i < 40; ++i) {
            const int row = i / 10;
            eng.CreateObject("wall").transform().localPosition = {float(i % 10) - 4.5f, 0.5f, float(row) * 3 - 4.5f};
        }
        // Runs before the bots, floor and runner exist, so none of them gets a box. The loop walks
        // a copy of the root list.
        for (engine::SceneObject* w : std::vector<engine::SceneObject*>(eng.roots()))
            w->AddComponent<engine::BoxCollider>();
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& b = eng.CreateObject("bot");
            b.transform().localPosition = {float(i) - 3.5f, 0.35f, -3.0f};
            b.AddComponent<engine::SphereCollider>().radius = 0.35f;
        }
        engine::SceneObject& floor = eng.CreateObject("floor");
        floor.transform().localPosition = {0, -0.5f, 0};
        floor.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
        engine::SceneObject& fall = eng.CreateObject("knocked out");
        fall.transform().localPosition = {0, 3, 0};
        fall.AddComponent<engine::CapsuleCollider>().radius = 0.3f;
        fall.AddComponent<engine::Body>();
        engine::SceneObject& r = eng.CreateObject("runner");
        // Shares z = -3 with the row of bots, so a moving runner sweeps through them.
        r.transform().localPosition = {-4.5f, 0.5f, -3.0f};
        auto& t = r.AddComponent<engine::SphereCollider>();
        t.isTrigger = true;
        t.radius = 0.45f;
        runner = &r.transform();
    }
};

void Step(benchmark::State& state) {
    Level level;
    auto& world = level.eng.Service<engine::PhysicsWorld>();
    const float stride = static_cast<float>(state.range(0));  // cells per step
    float x = -4.5f;
    for (auto _ : state) {
        if (stride > 0) {
            x += stride;
            // A stride of 4 visits -0.5 and 3.5, then 7.5 wraps to -4.5: the wrap is itself a jump
            // of eight cells back across the grid.
            if (x > 4.5f) x = -4.5f;
            level.runner->localPosition.x = x;
        }
        world.Step(1.0f / 60.0f);
    }
}

}  // namespace

BENCHMARK(Step)->Arg(0)->Arg(1)->Arg(4)->ArgName("cells_per_step");
BENCHMARK_MAIN();
