// The event bus against two signal libraries and a plain loop, on one name
// with 1, 8 and 64 handlers; and the store's Set with its handlers.
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>
#include <sigc++/sigc++.h>

#include "engine/core/engine.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/observable_data.h"

namespace {

using KestrelTools::Core::EventManager;
using KestrelTools::Core::Handler;
using KestrelTools::Core::ObservableData;

struct Sink : sigc::trackable {
    float sum = 0.0f;
    void OnFloat(float v) { sum += v; }
};

const char kName[] = "joystick_updated";

// A bus with a few dozen other names in both maps, as in a running game.
void AddOtherNames(EventManager& ev, Sink& s) {
    for (int i = 0; i < 40; ++i) {
        ev.Bind("other_" + std::to_string(i), Handler<float>::Of(&s, &Sink::OnFloat));
        ev.BindGlobal("global_" + std::to_string(i), Handler<float>::Of(&s, &Sink::OnFloat));
    }
}

void BM_BusInvoke(benchmark::State& state) {
    engine::Engine engine;
    EventManager ev;
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    AddOtherNames(ev, sinks[0]);
    for (auto& s : sinks) ev.Bind(kName, Handler<float>::Of(&s, &Sink::OnFloat));
    for (auto _ : state) ev.Invoke(kName, 1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_BusInvoke)->Arg(1)->Arg(8)->Arg(64);

// The fixed cost: both maps looked up, nothing bound under the name.
void BM_BusInvokeUnbound(benchmark::State& state) {
    engine::Engine engine;
    EventManager ev;
    Sink s;
    AddOtherNames(ev, s);
    for (auto _ : state) ev.Invoke(kName, 1.0f);
}
BENCHMARK(BM_BusInvokeUnbound);

void BM_Signals2(benchmark::State& state) {
    using Signal =
        boost::signals2::signal_type<void(float),
                                     boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;
    Signal sig;
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (auto& s : sinks) sig.connect([p = &s](float v) { p->OnFloat(v); });
    for (auto _ : state) sig(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8)->Arg(64);

void BM_Sigcpp(benchmark::State& state) {
    sigc::signal<void, float> sig;
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (auto& s : sinks) sig.connect(sigc::mem_fun(s, &Sink::OnFloat));
    for (auto _ : state) sig.emit(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_Sigcpp)->Arg(1)->Arg(8)->Arg(64);

void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(float)>> slots;
    slots.reserve(sinks.size());
    for (auto& s : sinks) slots.emplace_back([p = &s](float v) { p->OnFloat(v); });
    for (auto _ : state)
        for (const auto& f : slots) f(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(8)->Arg(64);

void BM_StoreSet(benchmark::State& state) {
    engine::Engine engine;
    ObservableData data;
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (auto& s : sinks) data.Bind("canvas_volume", Handler<float>::Of(&s, &Sink::OnFloat));
    float v = 0.0f;
    for (auto _ : state) data.Set("canvas_volume", v += 1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_StoreSet)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
