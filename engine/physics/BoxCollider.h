#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: `size` in local units around `center`, turned with the object.
class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size) {
        size_ = size;
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;
    std::array<float, 3> ShapeParameters() const override { return {size_.x, size_.y, size_.z}; }

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
