// The simulation step of the shipped building at full load (see FullLoadScene), with the save
// in its SQLite file as a player has it and in memory beside it, and at other loads to show how
// the cost follows the number of live objects: 500 to 16,000 money objects.
#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "FullLoadScene.h"

namespace {

// Out of line, so that `valgrind --tool=callgrind --toggle-collect='*StepFrames*'` counts the
// steps alone, without building the scene.
[[gnu::noinline]] void StepFrames(benchmark::State& state, bench::FullLoadScene& scene) {
    for (auto _ : state) scene.Step();
}

void BM_FullLoadStep(benchmark::State& state, bench::Save save) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    bench::FullLoadScene scene(scale, save);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    StepFrames(state, scene);
    state.counters["counted"] = scene.CountedCustomers();
    state.counters["customers"] = scene.Customers();
    state.counters["money"] = scene.MoneyObjects();
    state.counters["tweens"] = static_cast<double>(scene.Tweens());
}
BENCHMARK_CAPTURE(BM_FullLoadStep, sqlite_file, bench::Save::SqliteFile)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::WithMinMax);
BENCHMARK_CAPTURE(BM_FullLoadStep, memory, bench::Save::Memory)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::WithMinMax);

}  // namespace

BENCHMARK_MAIN();
