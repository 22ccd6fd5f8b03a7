/*
 * Tests whether a transform faces a point, comparing directions only: distance plays no part, and
 * an angle equal to the limit fails.
 */
#include "game/core/TransformExtensions.h"

#include "engine/core/Transform.h"

namespace game {

bool TransformExtensions::IsTransformLookingAt(const engine::Transform& transform,
                                               const engine::Vector3& position, float maxAngleForLooking) {
    const engine::Vector3 toTarget = position - transform.Position();
    return engine::Vector3::Angle(transform.Forward(), toTarget) < maxAngleForLooking;
}

}  // namespace game
