// The simulation step of the shipped building at full load (see FullLoadScene), and at half and
// twice the load to show that the cost follows the number of live objects.
#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "FullLoadScene.h"

namespace {

void BM_FullLoadStep(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    bench::FullLoadScene scene(scale);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    for (auto _ : state) scene.Step();
    state.counters["counted"] = scene.CountedCustomers();
    state.counters["customers"] = scene.Customers();
    state.counters["money"] = scene.MoneyObjects();
    state.counters["tweens"] = static_cast<double>(scene.Tweens());
}
BENCHMARK(BM_FullLoadStep)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::WithMinMax);

}  // namespace

BENCHMARK_MAIN();
