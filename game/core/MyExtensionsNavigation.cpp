/*
 * Snaps positions to the navigation mesh, either by moving an object or by returning the corrected
 * point. Both methods search with the same reach over all areas. When nothing is found they log a
 * warning and keep the original position, so the return value alone does not tell the caller that
 * the search failed.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "game/core/MyExtensions.h"

namespace game {

namespace {

constexpr float SampleDistance = 2.0f;

}  // namespace

engine::GameObject& MyExtensions::SampleTransformPosition(engine::GameObject& object) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(object.transform().Position(), hit, SampleDistance,
                                        engine::NavMesh::AllAreas))
        object.transform().SetPosition(hit.position);
    else
        engine::Log::Warning("UnReachable Position Created On NavMesh");
    return object;
}

engine::Vector3 MyExtensions::SamplePosition(const engine::Vector3& position) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(position, hit, SampleDistance, engine::NavMesh::AllAreas))
        return hit.position;
    engine::Log::Warning("UnReachable Position Created On NavMesh");
    return position;
}

}  // namespace game
