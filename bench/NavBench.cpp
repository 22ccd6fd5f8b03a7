/*
 * Times two navigation tasks on the shipped level: building its meshes and finding a path through
 * them. Each benchmark registers the types and creates the level in its own World before the timed
 * loop, so loading is not measured, and a level that cannot be created is reported as an error
 * instead of timed.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/GameTypes.h"

namespace {

using namespace engine;

// Building the shipped level's navigation meshes (every agent type), as happens when the level
// is created. It must stay well under 100 ms.
void BM_BuildShippedLevelNavMesh(benchmark::State& state) {
    game::RegisterAllTypes();
    World world;
    DataLibrary library(STOREYS_SOURCE_DATA_DIR);
    DataErrors errors;
    auto level = library.LoadTemplate("levels/Level1.json", &errors);
    GameObject* root = level ? level->Instantiate(world) : nullptr;
    // Null passes down this chain, so the one test below covers a failed load, a failed
    // instantiation and a missing component.
    NavMeshSurface* surface = root ? root->GetComponent<NavMeshSurface>() : nullptr;
    if (!surface) {
        state.SkipWithError(errors.empty() ? "levels/Level1.json has no NavMeshSurface"
                                           : errors[0].ToString().c_str());
        return;
    }
    for (auto _ : state) {
        bool built = surface->BuildNavMesh();
        benchmark::DoNotOptimize(built);
    }
    state.counters["meshes"] = NavMesh::GetSettingsCount();
    // Comes from the last build alone, while the benchmark's own time is averaged over the
    // iterations.
    state.counters["build_ms"] = surface->LastBuildMilliseconds();
}
BENCHMARK(BM_BuildShippedLevelNavMesh)->Unit(benchmark::kMillisecond);

// One customer's path from the street to the top floor.
void BM_PathStreetToTopFloor(benchmark::State& state) {
    game::RegisterAllTypes();
    World world;
    DataLibrary library(STOREYS_SOURCE_DATA_DIR);
    auto level = library.LoadTemplate("levels/Level1.json");
    if (!level || !level->Instantiate(world)) {
        state.SkipWithError("levels/Level1.json could not be built");
        return;
    }
    // Declared outside the loop, so constructing it is not timed and each search reuses the same
    // object.
    NavMeshPath path;
    for (auto _ : state) {
        bool found = NavMesh::CalculatePath({-7, 0, -10}, {2, 8, 1}, 0, path);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PathStreetToTopFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
