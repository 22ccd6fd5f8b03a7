#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`. It stays round under non-uniform scale: the largest scale
// component sizes it.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;
    std::array<float, 3> ShapeParameters() const override { return {radius_, 0.0f, 0.0f}; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
