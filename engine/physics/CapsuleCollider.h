#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along a local axis (`direction`: 0 x, 1 y, 2 z). `height` is the
// full length, caps included; a height below twice the radius makes it a sphere.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }
    float height() const { return height_; }
    void SetHeight(float height) {
        height_ = height;
        ShapeChanged();
    }
    int direction() const { return direction_; }
    void SetDirection(int direction) {
        direction_ = direction;
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;
    std::array<float, 3> ShapeParameters() const override {
        return {radius_, height_, static_cast<float>(direction_)};
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
