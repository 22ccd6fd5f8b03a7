/*
 * Turns the boxes below a surface's game object into one navigation mesh per agent type and hands
 * each mesh to the world's NavigationService. A build first settles the agent types and checks the
 * geometry as a whole, then gathers triangles per type, takes what it can from the build cache and
 * bakes the rest in parallel. Storing, installing and logging follow on the calling thread. The
 * owner id recorded during a build is what later withdraws the meshes when the surface is
 * destroyed.
 */
#include "engine/nav/NavMeshSurface.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>

#include "engine/core/BuildCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash64.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/World.h"
#include "engine/nav/NavWalkable.h"
#include "engine/nav/NavigationService.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
    const auto started = std::chrono::steady_clock::now();
    NavigationService& nav = world().Service<NavigationService>();
    const std::string where = "NavMeshSurface on " + gameObject().Name() + ": ";
    if (agentTypes) {
        std::string problem = agentTypes->Validate();
        if (!problem.empty()) {
            Log::Error(where + "agentTypes: " + problem, this);
            return false;
        }
        nav.SetAgentTypes(agentTypes->agentTypes);
    }
    // Without an asset of its own the surface uses the types the service already holds, so the
    // list is checked for both routes.
    if (nav.AgentTypes().empty()) {
        Log::Error(where + "agentTypes: no agent types are defined", this);
        return false;
    }

    std::vector<NavWalkable*> boxes = gameObject().GetComponentsInChildren<NavWalkable>(true);
    // A name that matches no type is logged but does not stop the build; the box still counts for
    // its other names.
    for (const NavWalkable* box : boxes)
        for (const std::string& name : box->agentTypes) {
            bool known = false;
            for (const NavMeshBuildSettings& s : nav.AgentTypes()) known = known || s.name == name;
            if (!known)
                Log::Error("NavWalkable on " + box->gameObject().Name() +
                               ": agentTypes: no agent type is named '" + name + "'",
                           box);
        }

    // Problems of the level as a whole are told once, not once per agent type.
    NavBuildGeometry everything;
    for (const NavWalkable* box : boxes) box->AppendTriangles(everything);
    if (std::string problem = NavMeshBuilder::Check(everything, cellSize, cellHeight); !problem.empty()) {
        Log::Error(where + problem, this);
        return false;
    }

    // Set only after the checks above, so a build refused there leaves the owner and the meshes of
    // an earlier build as they were.
    owner_ = Id();
    bool allBuilt = true;
    const std::vector<NavMeshBuildSettings>& types = nav.AgentTypes();
    struct Result {
        NavMeshPtr mesh;
        std::string error;
        std::string cacheKind;
        uint64_t key = 0;
        bool cached = false;
    };
    // Both vectors get their full size before any task starts, so tasks can keep references into
    // them and write to separate elements without a lock.
    std::vector<NavBuildGeometry> geometries(types.size());
    std::vector<Result> results(types.size());
    Hash64 surfaceName;
    surfaceName.Add(gameObject().Name());
    char kindPrefix[32];
    // Only the low 32 bits of the name's hash are kept. With the type's index appended, a kind
    // looks like navmesh-0000beef-1.
    std::snprintf(kindPrefix, sizeof kindPrefix, "navmesh-%08x-", static_cast<unsigned>(surfaceName.Value()));
    const std::string cacheKind = kindPrefix;
    int fromCache = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        for (const NavWalkable* box : boxes)
            if (box->AppliesTo(types[i].name)) box->AppendTriangles(geometries[i]);
        // A mesh baked by an earlier run from the same boxes and settings is taken as it is.
        Result& r = results[i];
        r.key = NavMeshBuilder::Key(geometries[i], types[i], cellSize, cellHeight);
        r.cacheKind = cacheKind + std::to_string(i);
        if (std::optional<std::string> bytes = BuildCache::Find(r.cacheKind, r.key)) {
            std::string ignored;
            r.mesh = NavMeshBuilder::Unpack(*bytes, ignored);
            // An entry that cannot be unpacked counts as missing, and the type is then built
            // below.
            r.cached = r.mesh != nullptr;
            fromCache += r.cached ? 1 : 0;
        }
    }
    // The meshes of the agent types do not depend on each other, so they are built at the same
    // time (the level is created before its first frame, so this is start-up time); the results
    // are taken in the order of the types.
    auto build = [&](size_t i) {
        results[i].mesh =
            NavMeshBuilder::Build(geometries[i], types[i], cellSize, cellHeight, results[i].error);
    };
    std::vector<size_t> missing;
    for (size_t i = 0; i < types.size(); ++i)
        if (!results[i].cached) missing.push_back(i);
    std::vector<std::future<void>> others;
    // Starts at 1 because the calling thread bakes missing[0] itself: with three missing types,
    // two tasks are started. Without threads this loop builds them one after another.
    for (size_t k = 1; k < missing.size(); ++k) {
        if (ThreadsAvailable())
            others.push_back(std::async(std::launch::async, build, missing[k]));
        else
            build(missing[k]);
    }
    if (!missing.empty()) build(missing[0]);
    // Waits for each task and rethrows what it threw; after this loop the results belong to this
    // thread alone.
    for (auto& f : others) f.get();
    for (size_t i = 0; i < types.size(); ++i) {
        const NavMeshBuildSettings& type = types[i];
        Result& r = results[i];
        // Has to come before SetMesh, which takes the mesh and leaves r.mesh empty.
        if (r.mesh && !r.cached) BuildCache::Store(r.cacheKind, r.key, NavMeshBuilder::Pack(*r.mesh));
        if (r.mesh && !nav.SetMesh(owner_, type.agentTypeID, std::move(r.mesh)))
            r.error = "Detour could not query the mesh";
        // One type's failure does not undo the others: their meshes stay installed although the
        // build returns false.
        if (!r.error.empty()) {
            Log::Error(where + "agent type '" + type.name + "': " + r.error, this);
            allBuilt = false;
        }
    }

    lastBuildMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char ms[32];
    std::snprintf(ms, sizeof(ms), "%.2f", lastBuildMs_);
    Log::Debug(where + "built " + std::to_string(nav.AgentTypes().size()) + " navigation meshes from " +
               std::to_string(boxes.size()) + " boxes in " + ms + " ms" +
               (fromCache ? " (" + std::to_string(fromCache) + " taken from the cache)" : ""));
    return allBuilt;
}

void NavMeshSurface::OnDestroy() {
    // Types that another surface has rebuilt since then carry that surface's id and are left
    // alone.
    if (NavigationService* nav = world().FindService<NavigationService>()) nav->RemoveMeshes(owner_);
}

}  // namespace engine
