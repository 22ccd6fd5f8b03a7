/*
 * Forwards the static navigation calls to the NavigationService of the current world. The service
 * is looked up on each call and not kept, so a change of world needs no update here. Without a
 * world, queries give a failed or empty result and SetAgentTypes() does nothing.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"

namespace engine {

namespace {

NavigationService* Service() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<NavigationService>() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    return SamplePosition(source, hit, maxDistance, areaMask, NavigationService::AnyAgentType);
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                             int agentTypeID) {
    NavigationService* nav = Service();
    if (!nav) {
        // Cleared so that the caller cannot read the hit of an earlier query after a failure.
        hit = NavMeshHit{};
        return false;
    }
    return nav->SamplePosition(source, hit, maxDistance, areaMask, agentTypeID);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int agentTypeID, NavMeshPath& path) {
    NavigationService* nav = Service();
    if (!nav) {
        path.ClearCorners();
        return false;
    }
    return nav->CalculatePath(from, to, agentTypeID, AllAreas, path);
}

int NavMesh::GetSettingsCount() {
    NavigationService* nav = Service();
    return nav ? static_cast<int>(nav->AgentTypes().size()) : 0;
}

NavMeshBuildSettings NavMesh::GetSettingsByIndex(int index) {
    NavigationService* nav = Service();
    // Without a service the index cannot be checked, so that case shares the result for an index
    // out of range.
    if (!nav || index < 0 || index >= static_cast<int>(nav->AgentTypes().size())) {
        NavMeshBuildSettings none;
        none.agentTypeID = -1;
        return none;
    }
    return nav->AgentTypes()[index];
}

std::string NavMesh::GetSettingsNameFromID(int agentTypeID) {
    NavigationService* nav = Service();
    // A null pointer covers both a missing world and an unknown id; both give an empty name.
    const NavMeshBuildSettings* s = nav ? nav->FindAgentType(agentTypeID) : nullptr;
    return s ? s->name : std::string();
}

void NavMesh::SetAgentTypes(std::vector<NavMeshBuildSettings> types) {
    if (NavigationService* nav = Service()) nav->SetAgentTypes(std::move(types));
}

}  // namespace engine
