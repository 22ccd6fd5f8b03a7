/*
 * Tells the type registry which navigation classes designer data may name, which of their members
 * it may set and which checks run on them. The checks reuse the code that start-up runs: the agent
 * types' own Validate, and for a surface its Problems method, which tries the build. Each finding
 * goes to the DataCheck, tied to a field where one can be named.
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
    // The strings are the names used in data, so renaming one breaks existing data while renaming
    // the C++ member does not. The two numbers are a field's lower and upper limits: radius and
    // height must be above zero, while climb and slope may be zero.
    r.RegisterRecord<NavMeshBuildSettings>("NavMeshBuildSettings")
        .Field("agentTypeID", &NavMeshBuildSettings::agentTypeID)
        .Field("name", &NavMeshBuildSettings::name)
        .Field("agentRadius", &NavMeshBuildSettings::agentRadius, 0.01f, 100.0f)
        .Field("agentHeight", &NavMeshBuildSettings::agentHeight, 0.01f, 100.0f)
        .Field("agentClimb", &NavMeshBuildSettings::agentClimb, 0.0f, 100.0f)
        .Field("agentSlope", &NavMeshBuildSettings::agentSlope, 0.0f, 90.0f);
    r.RegisterAsset<NavAgentTypes>("NavAgentTypes")
        .Field("agentTypes", &NavAgentTypes::agentTypes)
        .Check([](const NavAgentTypes& types, const DataCheck& check) {
            if (types.agentTypes.empty()) check.Error("agentTypes", "no agent types are defined");
            // "agentTypes/0/name: an agent type needs a name": the field, then what is wrong.
            if (std::string problem = types.Validate(); !problem.empty()) {
                // Relies on Validate answering in the form "field: message". In the example above
                // the colon is at index 17, so the field is the first 17 characters and the
                // message starts at 19.
                const size_t colon = problem.find(": ");
                check.Error(problem.substr(0, colon), problem.substr(colon + 2));
            }
        });
    r.Register<NavWalkable>("NavWalkable")
        .Field("center", &NavWalkable::center)
        .Field("size", &NavWalkable::size)
        .Field("walkable", &NavWalkable::walkable)
        .Field("agentTypes", &NavWalkable::agentTypes);
    r.Register<NavMeshSurface>("NavMeshSurface")
        .Field("agentTypes", &NavMeshSurface::agentTypes)
        .Field("cellSize", &NavMeshSurface::cellSize, NavMeshBuilder::kMinCellSize,
               NavMeshBuilder::kMaxCellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight, NavMeshBuilder::kMinCellSize,
               NavMeshBuilder::kMaxCellSize)
        .Check([](const NavMeshSurface& surface, const DataCheck& check) {
            // Stops here because both steps below read through the reference.
            if (!surface.agentTypes) {
                check.Error("agentTypes", "a navigation surface needs its agent types");
                return;
            }
            if (!surface.agentTypes->Validate().empty()) return;  // said where the agent types are
            // While validating, the meshes are built as start-up builds them, so that what cannot
            // be built is refused first; a play's build says so itself right after.
            if (!check.Validating()) return;
            // The field is left empty because such a problem belongs to the surface and its boxes
            // together, not to one member.
            for (const std::string& problem : surface.Problems(surface.agentTypes->agentTypes, true))
                check.Error("", problem);
        });
    // The agent type goes through its setter and not straight into a member, unlike the fields
    // above it.
    r.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Property("agentTypeID", &NavMeshAgent::SetAgentTypeID);
}

}  // namespace engine
