#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// Static access to the current world's navigation (NavigationService).
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Nearest point of any agent type's mesh within maxDistance of `source`.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // The same, on one agent type's mesh only.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                               int agentTypeID);
    // Path over the mesh of `agentTypeID`, all areas. True for a complete or a partial path.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int agentTypeID, NavMeshPath& path);

    // The agent types, in the designer's order.
    static int GetSettingsCount();
    // The settings at `index`; agentTypeID -1 when out of range.
    static NavMeshBuildSettings GetSettingsByIndex(int index);
    // The name of an agent type; empty when no type has this id.
    static std::string GetSettingsNameFromID(int agentTypeID);
    static void SetAgentTypes(std::vector<NavMeshBuildSettings> types);
};

}  // namespace engine
