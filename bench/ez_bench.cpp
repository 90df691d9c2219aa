// One runner tick with N running queues, beside its peers stepping the same number of
// animations in one loop: tweeny tweens stepped by progress and by time, an array of
// std::function steps kept to the queues' contract, and a bare loop that only computes
// the progress (the floor). Every case writes each value to its own float. The queues and
// the array hold steps of the sizes the game's own have: one pointer, 48 and 96 bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "toolkit/core/ez.h"

namespace {

using KestrelTools::Core::EZ;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1e7f;  // seconds: no step ends during a run

// A step's action of `kBytes` bytes that writes its progress, as the game's capture figures and ends.
template <std::size_t kBytes>
struct Write {
    float* value;
    std::array<std::byte, kBytes - sizeof(float*)> rest{};
    void operator()(float p) const { *value = p; }
};
template <>
struct Write<sizeof(float*)> {
    float* value;
    void operator()(float p) const { *value = p; }
};

template <class F>
void ByCapture(F&& f, std::int64_t bytes, float* value) {
    switch (bytes) {
        case 48:
            return f(Write<48>{value});
        case 96:
            return f(Write<96>{value});
        default:
            return f(Write<sizeof(float*)>{value});
    }
}

// per_queue: time per animation; bytes_per_queue: heap held by what the case set up, per animation.
void Report(benchmark::State& st, std::size_t allocations, long bytes) {
    const auto n = static_cast<double>(st.range(0));
    st.counters["per_queue"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(st.iterations());
    st.counters["bytes_per_queue"] = static_cast<double>(bytes) / n;
}

void BM_EZRunnerTick(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    engine::Engine engine;
    EZ::Init();
    auto* runner = engine.FindObject("EZRunner")->GetComponent<EZ::EZRunner>();
    std::vector<float> values(n);
    engine.time.deltaTime = kFrame;
    float now = kFrame;
    auto tick = [&] {
        engine.time.realtimeSinceStartup = now;
        now += kFrame;
        runner->OnLateFrame();
    };
    const long bytesBefore = bench::LiveBytes();
    for (std::size_t i = 0; i < n; ++i)
        ByCapture([](auto step) { EZ::Spawn(false)->Add(kLong, step); }, st.range(1), &values[i]);
    tick();  // every queue takes its step: steady state from here on
    const long bytes = bench::LiveBytes() - bytesBefore;
    const std::size_t before = bench::Allocations();
    for (auto _ : st) {
        tick();
        benchmark::DoNotOptimize(values.data());
    }
    Report(st, bench::Allocations() - before, bytes);
}

template <bool kByTime>
void BM_Tweeny(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<float> values(n);
    const long bytesBefore = bench::LiveBytes();
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    // by time: milliseconds of a frame; by progress: a share small enough that no tween ends
    constexpr std::uint32_t kTotalMs = 1'000'000'000;
    constexpr std::int32_t kFrameMs = 16;
    constexpr float kShare = 1e-7f;
    for (std::size_t i = 0; i < n; ++i) tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kTotalMs));
    const long bytes = bench::LiveBytes() - bytesBefore;
    const std::size_t before = bench::Allocations();
    for (auto _ : st) {
        for (std::size_t i = 0; i < n; ++i) values[i] = kByTime ? tweens[i].step(kFrameMs) : tweens[i].step(kShare);
        benchmark::DoNotOptimize(values.data());
    }
    Report(st, bench::Allocations() - before, bytes);
}

// The queues' contract for one timed step: progress while it runs, exactly 1 once, then nothing.
struct FunctionStep {
    float startTime;
    float duration;
    std::function<void(float)> action;
    bool done = false;
};

void BM_FunctionArray(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<float> values(n);
    const long bytesBefore = bench::LiveBytes();
    std::vector<FunctionStep> steps;
    steps.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        ByCapture([&](auto step) { steps.push_back({0.0f, kLong, step}); }, st.range(1), &values[i]);
    const long bytes = bench::LiveBytes() - bytesBefore;
    float now = kFrame;
    const std::size_t before = bench::Allocations();
    for (auto _ : st) {
        for (FunctionStep& s : steps) {
            const float elapsed = now - s.startTime;
            if (elapsed < s.duration) {
                s.action(elapsed / s.duration);
            } else if (!s.done) {
                s.done = true;
                s.action(1.0f);
            }
        }
        now += kFrame;
        benchmark::DoNotOptimize(values.data());
    }
    Report(st, bench::Allocations() - before, bytes);
}

void BM_BareLoop(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<float> values(n);
    const long bytesBefore = bench::LiveBytes();
    std::vector<float> starts(n, 0.0f), durations(n, kLong);
    const long bytes = bench::LiveBytes() - bytesBefore;
    float now = kFrame;
    const std::size_t before = bench::Allocations();
    for (auto _ : st) {
        for (std::size_t i = 0; i < n; ++i) values[i] = (now - starts[i]) / durations[i];
        now += kFrame;
        benchmark::DoNotOptimize(values.data());
    }
    Report(st, bench::Allocations() - before, bytes);
}

constexpr int kSizes[] = {1 << 10, 1 << 14, 1 << 16, 1 << 18, 1 << 20};

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}
// Queues or steps by the bytes of their actions.
void SizesAndCaptures(benchmark::internal::Benchmark* b) {
    for (int bytes : {8, 48, 96})
        for (int n : kSizes) b->Args({n, bytes});
    b->ArgNames({"", "capture"});
}

}  // namespace

BENCHMARK(BM_EZRunnerTick)->Apply(SizesAndCaptures);
BENCHMARK(BM_Tweeny<false>)->Name("BM_TweenyByProgress")->Apply(Sizes);
BENCHMARK(BM_Tweeny<true>)->Name("BM_TweenyByTime")->Apply(Sizes);
BENCHMARK(BM_FunctionArray)->Apply(SizesAndCaptures);
BENCHMARK(BM_BareLoop)->Apply(Sizes);
BENCHMARK_MAIN();
