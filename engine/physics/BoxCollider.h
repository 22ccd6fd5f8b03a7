#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: `size` in local units around `center`, turned with the object.
class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

    WorldShape ComputeWorldShape() const override;
    std::array<float, 3> ShapeParameters() const override { return {size.x, size.y, size.z}; }
};

}  // namespace engine
