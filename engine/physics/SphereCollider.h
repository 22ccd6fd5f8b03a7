#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`. It stays round under non-uniform scale: the largest scale
// component sizes it.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    WorldShape ComputeWorldShape() const override;
    std::array<float, 3> ShapeParameters() const override { return {radius, 0.0f, 0.0f}; }
};

}  // namespace engine
