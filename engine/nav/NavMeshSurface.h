#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/FieldCodec.h"
#include "engine/nav/NavAgentTypes.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// Builds one navigation mesh per agent type from every NavWalkable below it (inactive parts
// included: the mesh is the building's shape, not what is shown). It builds in Awake, when
// the level is created and before any Start, so that scripts placing agents find the mesh;
// BuildNavMesh() rebuilds on demand. Its meshes leave the world with it.
class NavMeshSurface final : public Behaviour {
public:
    // The agent types; when set they become the world's agent types as the surface builds.
    AssetRef<NavAgentTypes> agentTypes;
    float cellSize = 0.1f;    // horizontal voxel size
    float cellHeight = 0.1f;  // vertical voxel size

    // False when nothing could be built (each problem is logged as an error).
    bool BuildNavMesh();
    // What keeps the meshes of `types` from being built from the boxes below as they stand:
    // boxes naming an agent type that is not one of them, geometry one build cannot take, and
    // with `build`, an agent type that gets no mesh. One line each, as BuildNavMesh logs them;
    // the designer-data check uses it, so that validation refuses what start-up would.
    // `buildable` is set false when the geometry keeps every mesh from being built.
    std::vector<std::string> Problems(const std::vector<NavMeshBuildSettings>& types, bool build,
                                      bool* buildable = nullptr) const;
    double LastBuildMilliseconds() const { return lastBuildMs_; }

    void Awake() override { BuildNavMesh(); }
    void OnDestroy() override;

private:
    // The triangles of the boxes below that `agentType` walks on (all boxes for an empty name).
    NavBuildGeometry Geometry(const std::string& agentType) const;

    double lastBuildMs_ = 0.0;
    ObjectId owner_;  // our id as the meshes' owner, kept for OnDestroy
};

}  // namespace engine
