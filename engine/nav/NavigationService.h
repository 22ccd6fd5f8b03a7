#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/WorldService.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMeshQuery;

namespace engine {

class World;

// The world's navigation: the agent types and one Detour mesh per agent type. A surface that
// builds a type replaces that type's mesh; agents notice through Generation() and re-place
// themselves. Reached by game code through the static NavMesh.
class NavigationService final : public WorldService {
public:
    // Identifies a polygon of one agent type's mesh (a Detour poly ref).
    using PolyRef = uint64_t;

    explicit NavigationService(World& world);
    ~NavigationService() override;

    void SetAgentTypes(std::vector<NavMeshBuildSettings> types) { agentTypes_ = std::move(types); }
    const std::vector<NavMeshBuildSettings>& AgentTypes() const { return agentTypes_; }
    const NavMeshBuildSettings* FindAgentType(int agentTypeID) const;

    // False when Detour cannot make a query for the mesh.
    bool SetMesh(ObjectId owner, int agentTypeID, NavMeshPtr mesh);
    // Drops the meshes `owner` built (a surface being destroyed).
    void RemoveMeshes(ObjectId owner);
    bool HasMesh(int agentTypeID) const { return Find(agentTypeID) != nullptr; }
    // Changes whenever a mesh is added or removed; poly refs from before are then stale.
    uint64_t Generation() const { return generation_; }

    // Nearest mesh point within maxDistance (a sphere), on the given type's mesh, or on every
    // mesh when agentTypeID is AnyAgentType.
    static constexpr int AnyAgentType = -1;
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                        int agentTypeID) const;
    // A complete or partial path; false (and an invalid path) when either end is off the mesh.
    bool CalculatePath(const Vector3& from, const Vector3& to, int agentTypeID, int areaMask,
                       NavMeshPath& path) const;

    // The polygon an agent of this type standing at `position` is on: searched within the
    // type's placement box (a little wider than the agent, as tall as it).
    bool FindPlacement(int agentTypeID, const Vector3& position, int areaMask, PolyRef& ref,
                       Vector3& onMesh) const;
    bool IsValid(int agentTypeID, PolyRef ref) const;
    // Slides from `from` towards `to` over the surface (walls stop it) and follows its height.
    bool MoveAlongSurface(int agentTypeID, PolyRef& ref, const Vector3& from, const Vector3& to, int areaMask,
                          Vector3& result) const;

private:
    struct Entry;
    const Entry* Find(int agentTypeID) const;
    Vector3 PlacementExtents(int agentTypeID) const;

    std::vector<NavMeshBuildSettings> agentTypes_;
    std::vector<std::unique_ptr<Entry>> meshes_;
    uint64_t generation_ = 1;
};

}  // namespace engine
