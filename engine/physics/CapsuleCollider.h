#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along a local axis (`direction`: 0 x, 1 y, 2 z). `height` is the
// full length, caps included; a height below twice the radius makes it a sphere.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    WorldShape ComputeWorldShape() const override;
    std::array<float, 3> ShapeParameters() const override {
        return {radius, height, static_cast<float>(direction)};
    }
};

}  // namespace engine
