// Cost of one frame of 1,000 running tweens, and the heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

BENCHMARK_MAIN();
