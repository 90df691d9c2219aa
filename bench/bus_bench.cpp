// The event bus against libsigc++ 3, Boost.Signals2 (dummy mutex) and a vector
// of std::function, at 1, 8, 64 and 512 handlers; the bus and the vector with
// handlers of two member functions in turn; one handler against one std::function
// called on its own; the name lookup alone; a
// text name against a constant one; binding and unbinding a component's
// handler; the store's Set. libsigc++ 2 is in bus_sigc2_bench: the two
// versions share their symbols' names and cannot link into one program.
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>
#include <sigc++/sigc++.h>

#include "bench/allocation_counter.h"
#include "bench/bus_cases.h"
#include "toolkit/core/observable_data.h"

namespace {

using bus_bench::kName;
using bus_bench::Sink;
using KestrelTools::Core::EventManager;
using KestrelTools::Core::Handler;
using KestrelTools::Core::ObservableData;

using bus_bench::BM_BusInvoke;
BENCHMARK(BM_BusInvoke)->Apply(bus_bench::HandlerCounts);

// Handlers of two member functions in turn: no two neighbours share a call,
// so each handler costs one indirect call, as each peer's does.
void BM_BusInvokeMixed(benchmark::State& state) {
    engine::Engine engine;
    EventManager ev(engine);
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    bus_bench::AddOtherNames(ev, sinks[0]);
    for (std::size_t i = 0; i < sinks.size(); ++i)
        ev.Bind(
            kName,
            i % 2 ? Handler<float>::Of<&Sink::OnFloatTwice>(&sinks[i]) : Handler<float>::Of<&Sink::OnFloat>(&sinks[i]));
    for (auto _ : state) ev.Invoke(kName, 1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_BusInvokeMixed)->Apply(bus_bench::HandlerCounts);

// The same call with the name as a text, hashed at every call.
void BM_BusInvokeText(benchmark::State& state) {
    engine::Engine engine;
    EventManager ev(engine);
    Sink s;
    bus_bench::AddOtherNames(ev, s);
    ev.Bind(kName, Handler<float>::Of<&Sink::OnFloat>(&s));
    const std::string name(kName.text());
    for (auto _ : state) ev.Invoke(name, 1.0f);
    benchmark::DoNotOptimize(s.sum);
}
BENCHMARK(BM_BusInvokeText);

// Both maps looked up, nothing bound under the name.
void BM_BusInvokeUnbound(benchmark::State& state) {
    engine::Engine engine;
    EventManager ev(engine);
    Sink s;
    bus_bench::AddOtherNames(ev, s);
    for (auto _ : state) ev.Invoke(kName, 1.0f);
}
BENCHMARK(BM_BusInvokeUnbound);

// A component's handler made, bound beside 8 others and unbound again.
void BM_BusBindUnbind(benchmark::State& state) {
    struct Listener : engine::Object {
        std::string ToString() const override { return "Listener"; }
        void OnFloat(float) {}
    };
    engine::Engine engine;
    EventManager ev(engine);
    std::vector<Listener> others(8);
    for (auto& l : others) ev.Bind(kName, Handler<float>::Of<&Listener::OnFloat>(&l));
    Listener mine;
    auto bindUnbind = [&] {
        ev.Bind(kName, Handler<float>::Of<&Listener::OnFloat>(&mine));
        ev.Unbind(kName, Handler<float>::Of<&Listener::OnFloat>(&mine));
    };
    bindUnbind();  // the list grows to its size once
    const std::size_t before = bench::Allocations();
    for (auto _ : state) bindUnbind();
    state.counters["allocs"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusBindUnbind);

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
BENCHMARK(BM_Signals2)->Apply(bus_bench::HandlerCounts);

void BM_Sigcpp3(benchmark::State& state) {
    sigc::signal<void(float)> sig;
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (auto& s : sinks) sig.connect(sigc::mem_fun(s, &Sink::OnFloat));
    for (auto _ : state) sig.emit(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_Sigcpp3)->Apply(bus_bench::HandlerCounts);

void BM_StdFunctionVector(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(float)>> slots;
    slots.reserve(sinks.size());
    for (auto& s : sinks) slots.emplace_back([p = &s](float v) { p->OnFloat(v); });
    for (auto _ : state)
        for (const auto& f : slots) f(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_StdFunctionVector)->Apply(bus_bench::HandlerCounts);

// The bus's like for like with two member functions in turn.
void BM_StdFunctionVectorMixed(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(float)>> slots;
    slots.reserve(sinks.size());
    for (std::size_t i = 0; i < sinks.size(); ++i) {
        Sink* p = &sinks[i];
        if (i % 2)
            slots.emplace_back([p](float v) { p->OnFloatTwice(v); });
        else
            slots.emplace_back([p](float v) { p->OnFloat(v); });
    }
    for (auto _ : state)
        for (const auto& f : slots) f(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_StdFunctionVectorMixed)->Apply(bus_bench::HandlerCounts);

// The bus's like for like with one handler: one std::function, called on its own.
void BM_StdFunctionCall(benchmark::State& state) {
    Sink s;
    std::function<void(float)> f = [p = &s](float v) { p->OnFloat(v); };
    benchmark::DoNotOptimize(f);
    for (auto _ : state) f(1.0f);
    benchmark::DoNotOptimize(s.sum);
}
BENCHMARK(BM_StdFunctionCall);

void BM_StoreSet(benchmark::State& state) {
    engine::Engine engine;
    ObservableData data(engine);
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    static constexpr KestrelTools::Core::Name kVolume{"canvas_volume"};
    for (auto& s : sinks) data.Bind(kVolume, Handler<float>::Of<&Sink::OnFloat>(&s));
    float v = 0.0f;
    for (auto _ : state) data.Set(kVolume, v += 1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_StoreSet)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
