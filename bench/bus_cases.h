#pragma once
// What both bus benchmark programs measure alike: the bus delivering one float
// to N handlers on one name, beside which each program sets its peers. Every
// peer calls the same member function of its own receivers.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "toolkit/core/event_manager.h"

namespace bus_bench {

struct Sink {
    float sum = 0.0f;
    void OnFloat(float v) { sum += v; }
    void OnFloatTwice(float v) { sum += 2.0f * v; }
};

inline constexpr KestrelTools::Core::Name kName{"joystick_updated"};

// The handler counts of every per-handler case; bench/bus_fit.py fits a line through them.
inline void HandlerCounts(benchmark::internal::Benchmark* b) {
    for (int n : {1, 8, 64, 512}) b->Arg(n);
}

// A bus with a few dozen other names in both maps, as in a running game.
inline void AddOtherNames(KestrelTools::Core::EventManager& ev, Sink& s) {
    using KestrelTools::Core::Handler;
    for (int i = 0; i < 40; ++i) {
        ev.Bind("other_" + std::to_string(i), Handler<float>::Of<&Sink::OnFloat>(&s));
        ev.BindGlobal("global_" + std::to_string(i), Handler<float>::Of<&Sink::OnFloat>(&s));
    }
}

// Invoke with a constant name, N scene-scoped handlers and no global one.
inline void BM_BusInvoke(benchmark::State& state) {
    using KestrelTools::Core::Handler;
    engine::Engine engine;
    KestrelTools::Core::EventManager ev(engine);
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    AddOtherNames(ev, sinks[0]);
    for (auto& s : sinks) ev.Bind(kName, Handler<float>::Of<&Sink::OnFloat>(&s));
    for (auto _ : state) ev.Invoke(kName, 1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}

}  // namespace bus_bench
