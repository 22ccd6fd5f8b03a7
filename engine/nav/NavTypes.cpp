/*
 * Tells the TypeRegistry which navigation types designer data can name and which of their members
 * it can set. Each registration pairs a type name with its fields, and numeric fields may carry a
 * lowest and highest value. The names are the keys used by the data, so renaming one here breaks
 * data that uses it.
 */
#include "engine/nav/NavTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavAgentTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWalkable.h"

namespace engine {

void RegisterNavTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // The limits are per field: a climb of 0 is within range, while radius and height start at
    // 0.01.
    r.RegisterRecord<NavMeshBuildSettings>("NavMeshBuildSettings")
        .Field("agentTypeID", &NavMeshBuildSettings::agentTypeID)
        .Field("name", &NavMeshBuildSettings::name)
        .Field("agentRadius", &NavMeshBuildSettings::agentRadius, 0.01f, 100.0f)
        .Field("agentHeight", &NavMeshBuildSettings::agentHeight, 0.01f, 100.0f)
        .Field("agentClimb", &NavMeshBuildSettings::agentClimb, 0.0f, 100.0f)
        .Field("agentSlope", &NavMeshBuildSettings::agentSlope, 0.0f, 90.0f);
    r.RegisterAsset<NavAgentTypes>("NavAgentTypes").Field("agentTypes", &NavAgentTypes::agentTypes);
    r.Register<NavWalkable>("NavWalkable")
        .Field("center", &NavWalkable::center)
        .Field("size", &NavWalkable::size)
        .Field("walkable", &NavWalkable::walkable)
        .Field("agentTypes", &NavWalkable::agentTypes);
    // Both voxel sizes share the builder's own limits, so the data check and NavMeshBuilder cannot
    // drift apart.
    r.Register<NavMeshSurface>("NavMeshSurface")
        .Field("agentTypes", &NavMeshSurface::agentTypes)
        .Field("cellSize", &NavMeshSurface::cellSize, NavMeshBuilder::kMinCellSize,
               NavMeshBuilder::kMaxCellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight, NavMeshBuilder::kMinCellSize,
               NavMeshBuilder::kMaxCellSize);
    // The agent type is set through SetAgentTypeID rather than written straight into a member like
    // the other values.
    r.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Property("agentTypeID", &NavMeshAgent::SetAgentTypeID);
}

}  // namespace engine
