#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Result of a nearest-point query on the navigation mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;  // from the query point
    int mask = 0;           // area bits of the polygon found
    bool hit = false;
};

}  // namespace engine
