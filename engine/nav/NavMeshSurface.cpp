#include "engine/nav/NavMeshSurface.h"

#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    if (nav.AgentTypes().empty()) {
        Log::Error(where + "agentTypes: no agent types are defined", this);
        return false;
    }

    std::vector<NavWalkable*> boxes = gameObject().GetComponentsInChildren<NavWalkable>(true);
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

    owner_ = Id();
    bool allBuilt = true;
    for (const NavMeshBuildSettings& type : nav.AgentTypes()) {
        NavBuildGeometry geometry;
        for (const NavWalkable* box : boxes)
            if (box->AppliesTo(type.name)) box->AppendTriangles(geometry);
        std::string error;
        NavMeshPtr mesh = NavMeshBuilder::Build(geometry, type, cellSize, cellHeight, error);
        if (mesh && !nav.SetMesh(owner_, type.agentTypeID, std::move(mesh)))
            error = "Detour could not query the mesh";
        if (!error.empty()) {
            Log::Error(where + "agent type '" + type.name + "': " + error, this);
            allBuilt = false;
        }
    }

    lastBuildMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char ms[32];
    std::snprintf(ms, sizeof(ms), "%.2f", lastBuildMs_);
    Log::Debug(where + "built " + std::to_string(nav.AgentTypes().size()) + " navigation meshes from " +
               std::to_string(boxes.size()) + " boxes in " + ms + " ms");
    return allBuilt;
}

void NavMeshSurface::OnDestroy() {
    if (NavigationService* nav = world().FindService<NavigationService>()) nav->RemoveMeshes(owner_);
}

}  // namespace engine
