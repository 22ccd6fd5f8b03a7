#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

// A collider's shape placed in the world. Spheres and capsules are both a segment swept by a
// radius (a sphere's segment has equal ends), so one set of formulas serves them.
struct WorldShape {
    enum class Kind { Rounded, Box };

    Kind kind = Kind::Rounded;
    // Rounded: the segment and radius.
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
    // Box: centre, rotation and half extents.
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;

    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);
    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);

    Bounds WorldBounds() const;

    // Sweeps a sphere of `castRadius` (0: a ray) from `origin` along the unit `direction`.
    // On a hit within maxDistance, gives the travelled distance and the surface normal at the
    // contact. A cast that starts touching the shape does not hit it.
    bool Cast(const Vector3& origin, const Vector3& direction, float castRadius, float maxDistance,
              float& distance, Vector3& normal) const;

    static bool Overlap(const WorldShape& s, const WorldShape& t);
};

}  // namespace engine
