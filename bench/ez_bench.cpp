// The runner tick against stepping the same number of tweeny tweens by hand.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "toolkit/core/ez.h"

namespace {

using KestrelTools::Core::EZ;

constexpr double kFrame = 1.0 / 60.0;

void ReportPerQueue(benchmark::State& st, std::size_t allocations) {
    st.counters["per_queue"] = benchmark::Counter(
        static_cast<double>(st.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(st.iterations());
}

void BM_EZRunnerTick(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    engine::Engine engine;
    EZ::Init();
    auto* runner = engine.FindObject("EZRunner")->GetComponent<EZ::EZRunner>();
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i) EZ::Spawn(false)->Add(1e7f, [v = &values[i]](float p) { *v = p; });
    engine.time.deltaTime = static_cast<float>(kFrame);
    double now = kFrame;
    auto tick = [&] {
        engine.time.realtimeSinceStartup = static_cast<float>(now);
        now += kFrame;
        runner->OnLateFrame();
    };
    tick();  // every queue takes its step: steady state from here on
    const std::size_t before = bench::Allocations();
    for (auto _ : st) {
        tick();
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerQueue(st, bench::Allocations() - before);
}

void BM_TweenyStep(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i) tweens.push_back(tweeny::from(0.0f).to(1.0f).during(60000));
    std::vector<float> values(n);
    // a progress step small enough that no tween reaches its end during the run
    constexpr float kStep = 1e-7f;
    const std::size_t before = bench::Allocations();
    for (auto _ : st) {
        for (std::size_t i = 0; i < n; ++i) values[i] = tweens[i].step(kStep);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerQueue(st, bench::Allocations() - before);
}

}  // namespace

BENCHMARK(BM_EZRunnerTick)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 16);
BENCHMARK(BM_TweenyStep)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 16);
BENCHMARK_MAIN();
