/*
 * Supplies the box arithmetic of the broad phase; its methods take min to be no greater than max
 * on each axis and do not check it.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box by its corners.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Bounds Expanded(float amount) const {
        return {min - Vector3{amount, amount, amount}, max + Vector3{amount, amount, amount}};
    }
    static Bounds Union(const Bounds& a, const Bounds& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
    }
    // The comparisons are inclusive, so boxes that merely share a face, edge or corner count as
    // intersecting.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

}  // namespace engine
