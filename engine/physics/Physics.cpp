/*
 * Forwards static calls to the physics service of the current world. The settings are stored in
 * that service, so a value set here belongs to the world that is current at the time of the call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"

namespace engine {

namespace {
// Looked up on each call instead of being kept, so that a change of the current world takes effect
// at once.
PhysicsService& Current() {
    return World::Current().Service<PhysicsService>();
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Current().SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

// Syncs unconditionally, so it also picks up transforms moved after this frame's sync while
// automatic syncing is off.
void Physics::SyncTransforms() {
    Current().SyncTransforms();
}

Vector3 Physics::Gravity() {
    return Current().gravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    Current().gravity = gravity;
}
bool Physics::QueriesHitTriggers() {
    return Current().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    Current().queriesHitTriggers = value;
}
bool Physics::AutoSyncTransforms() {
    return Current().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool value) {
    Current().autoSyncTransforms = value;
}

}  // namespace engine
