/*
 * Turns the local capsule settings into a world-space segment and radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.LossyScale();
    float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    int axis = std::clamp(direction_, 0, 2);
    Vector3 local = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
    // The cross-section stays round, so the larger sideways scale sets the radius. Along y, radius
    // 0.5 and height 2 under scale (2, 3, 1) give r = 1 and half = 3 - 1 = 2.
    float r = std::fabs(radius_) * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    float half = std::max(0.0f, std::fabs(height_) * scales[axis] * 0.5f - r);
    Vector3 c = t.TransformPoint(center());
    Vector3 along = t.Rotation() * local * half;
    return WorldShape::Capsule(c - along, c + along, r);
}

}  // namespace engine
