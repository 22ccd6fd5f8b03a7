// Cost of one frame of running tweens, and the heap allocations a steady frame makes; the same
// work in our tween engine and in Tweeny, side by side.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "BenchStats.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counting replacements of the global allocator; GCC flags their malloc/free pairing
// although replacing both sides is exactly what the standard allows.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

static void BM_ThousandTweensPerFrame(benchmark::State& state) {
    engine::World world;
    engine::Tween::Service().Reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = world.CreateGameObject("Mover").transform();
        switch (i % 4) {
            case 0:
                engine::DOMove(t, {1, 2, 3}, 1.0f).SetLoops(-1);
                break;
            case 1:
                engine::DOScale(t, 2.0f, 0.7f).SetEase(engine::Ease::OutBack).SetLoops(-1);
                break;
            case 2:
                engine::DORotate(t, engine::Vector3{0, 180, 0}, 1.3f).SetLoops(-1);
                break;
            default:
                engine::DOJump(t, {4, 0, 4}, 2.0f, 1, 0.9f).SetLoops(-1);
                break;
        }
    }
    world.Step(1.0f / 60.0f);  // first frame reads start values
    const long before = gAllocations.load();
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / state.iterations());
    state.counters["tweens"] = static_cast<double>(engine::Tween::Service().ActiveCount());
}
BENCHMARK(BM_ThousandTweensPerFrame);

// The comparison: N tweens of 1 s, quad-out, stepped at 1/60 s and started again at their end,
// each writing its value where the game would read it. Tweeny counts time in whole units, so
// a second is 60,000 of them and a frame exactly 1,000.
constexpr int kTweenyUnitsPerSecond = 60000;
constexpr int kTweenyUnitsPerFrame = 1000;

void AllocationsPerFrame(benchmark::State& state, long before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / state.iterations());
}

static void BM_OursFloat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    engine::GameObject& owner = world.CreateGameObject("Owner");
    std::vector<float> values(static_cast<size_t>(n));
    engine::Tween::Service().Reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To<float>(
            owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1);
    }
    world.Step(1.0f / 60.0f);
    const long before = gAllocations.load();
    for (auto _ : state) world.Step(1.0f / 60.0f);
    AllocationsPerFrame(state, before);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_OursFloat)->Arg(100)->Arg(1000)->Arg(10000)->Apply(bench::WithMinMax);

static void BM_TweenyFloat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(n));
    std::vector<tweeny::tween<float>> tweens;
    for (int i = 0; i < n; ++i)
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(kTweenyUnitsPerSecond).via(tweeny::easing::quadraticOut));
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            auto& t = tweens[i];
            values[i] = t.step(kTweenyUnitsPerFrame);
            if (t.progress() >= 1.0f) t.seek(0);
        }
        // Ours stores through an opaque setter every frame; make this side store every frame too.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenyFloat)->Arg(100)->Arg(1000)->Arg(10000)->Apply(bench::WithMinMax);

static void BM_OursPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    engine::Tween::Service().Reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = world.CreateGameObject("Mover").transform();
        engine::DOMove(t, {1, 2, 3}, 1.0f).SetEase(engine::Ease::OutQuad).SetLoops(-1);
    }
    world.Step(1.0f / 60.0f);
    const long before = gAllocations.load();
    for (auto _ : state) world.Step(1.0f / 60.0f);
    AllocationsPerFrame(state, before);
}
BENCHMARK(BM_OursPosition)->Arg(100)->Arg(1000)->Arg(10000)->Apply(bench::WithMinMax);

static void BM_TweenyPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    std::vector<engine::Transform*> movers;
    std::vector<tweeny::tween<float, float, float>> tweens;
    for (int i = 0; i < n; ++i) {
        movers.push_back(&world.CreateGameObject("Mover").transform());
        tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                             .to(1.0f, 2.0f, 3.0f)
                             .during(kTweenyUnitsPerSecond)
                             .via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            auto& t = tweens[i];
            const auto& v = t.step(kTweenyUnitsPerFrame);
            movers[i]->SetPosition({v[0], v[1], v[2]});
            if (t.progress() >= 1.0f) t.seek(0);
        }
    }
}
BENCHMARK(BM_TweenyPosition)->Arg(100)->Arg(1000)->Arg(10000)->Apply(bench::WithMinMax);

BENCHMARK_MAIN();
