#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half line; `direction` is of unit length wherever the engine makes a ray.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
