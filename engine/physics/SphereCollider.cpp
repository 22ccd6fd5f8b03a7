/*
 * Turns a sphere collider into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.LossyScale();
    // A mirrored axis counts by its size: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(t.TransformPoint(center()), std::fabs(radius_) * scale);
}

}  // namespace engine
