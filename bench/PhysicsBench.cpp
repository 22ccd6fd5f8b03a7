/*
 * Times ray casts, sphere casts and the collider sync against a scene of 3,000 boxes. Each
 * benchmark builds its own Scene before the timed loop, and the constructor reseeds the generator,
 * so all three work on the same layout. The casts cycle through 1,024 rays made in advance, which
 * keeps random number generation out of the measurement.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

// 3,000 boxes laid out like piles of money on the floors of a building, seen by a camera in
// front of it.
struct Scene {
    World world;
    std::vector<Ray> rays;

    Scene() {
        Random::InitState(1);
        for (int i = 0; i < 3000; ++i) {
            // 300 boxes to a floor: box 2,999 is on floor 9, between heights 54 and 56.
            int floor = i / 300;
            GameObject& go = world.CreateGameObject("money");
            go.transform().SetPosition({Random::Range(-20.0f, 20.0f),
                                        floor * 6.0f + Random::Range(0.0f, 2.0f),
                                        Random::Range(-8.0f, 8.0f)});
            go.transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
            // Layers 0 to 3 get 750 boxes each, so the ray cast's mask of layers 1 and 2 leaves
            // 1,500 candidates.
            go.SetLayer(i % 4);
            go.AddComponent<BoxCollider>().SetSize({0.6f, 0.15f, 0.3f});
        }
        for (int i = 0; i < 1024; ++i) {
            Vector3 target{Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 60.0f),
                           Random::Range(-8.0f, 8.0f)};
            // The eye is 10 above its target and 22 to 38 in front, at most about 44 away, well
            // within the casts' 200 range.
            Vector3 eye{0, target.y + 10.0f, -30.0f};
            rays.push_back({eye, (target - eye).Normalized()});
        }
        // Runs after the last box is placed, so the cast loops start with the tree already built.
        Physics::SyncTransforms();
    }
};

void BM_Raycast3000Boxes(benchmark::State& state) {
    Scene scene;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits +=
            Physics::Raycast(scene.rays[i++ % scene.rays.size()], hit, 200.0f, LayerMask::FromLayers({1, 2}));
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast3000Boxes);

void BM_SphereCast3000Boxes(benchmark::State& state) {
    Scene scene;
    size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::SphereCast(scene.rays[i++ % scene.rays.size()], 0.1f, hit, 200.0f));
    }
}
BENCHMARK(BM_SphereCast3000Boxes);

// The per-frame cost: the snapshot of every collider's shape and the tree rebuild.
void BM_Sync3000Boxes(benchmark::State& state) {
    Scene scene;
    // Nothing moves between iterations, so this is the cost of syncing boxes that stayed put.
    for (auto _ : state) Physics::SyncTransforms();
}
BENCHMARK(BM_Sync3000Boxes);

}  // namespace

BENCHMARK_MAIN();
