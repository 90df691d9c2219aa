// The event bus beside libsigc++ 2 at 1, 8, 64 and 512 handlers: a program of
// its own, as libsigc++ 2 and 3 share their symbols' names (bus_bench has 3).
#include <vector>

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>

#include "bench/bus_cases.h"

namespace {

using bus_bench::BM_BusInvoke;
using bus_bench::Sink;
BENCHMARK(BM_BusInvoke)->Apply(bus_bench::HandlerCounts);

void BM_Sigcpp2(benchmark::State& state) {
    sigc::signal<void, float> sig;
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (auto& s : sinks) sig.connect(sigc::mem_fun(s, &Sink::OnFloat));
    for (auto _ : state) sig.emit(1.0f);
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_Sigcpp2)->Apply(bus_bench::HandlerCounts);

}  // namespace

BENCHMARK_MAIN();
