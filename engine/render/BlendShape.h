#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A target shape of a skinned mesh, made from the base mesh: every vertex scaled by `scale`
// then moved by `offset`, in the mesh's own space. At weight 100 the mesh takes that shape.
struct BlendShape {
    std::string name;
    Vector3 scale{1, 1, 1};
    Vector3 offset;
    float weight = 0.0f;  // 0 to 100
};

}  // namespace engine
