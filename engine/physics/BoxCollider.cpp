/*
 * Turns the local size and offset into a world-space oriented box, with absolute half extents so
 * that a mirroring scale cannot make them negative.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    Vector3 s = Vector3::Scale(size_, t.LossyScale());
    Vector3 half{std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    return WorldShape::Box(t.TransformPoint(center()), t.Rotation(), half);
}

}  // namespace engine
