#pragma once

#include <limits>

#include "engine/camera/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Queries and settings of the current world's physics (World::Current()).
//
// A query hits colliders that are enabled on active scene objects and whose object's layer is
// in the mask; the nearest hit wins. A cast that starts inside (or, for a sphere, touching) a
// collider does not hit that collider. Triggers are hit by default, since touch zones are
// often triggers: pass QueryTriggerInteraction::Ignore, or turn QueriesHitTriggers off, to
// skip them. The ray's direction need not be of unit length; a zero direction hits nothing.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` along the ray; the hit point is where the sphere touches
    // the collider, the distance how far its centre travelled.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           LayerMask layerMask = LayerMask::Everything(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Makes queries see every transform as it stands now (see PhysicsService).
    static void SyncTransforms();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
};

}  // namespace engine
