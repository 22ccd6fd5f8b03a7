#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class TransformExtensions {
public:
    // The angle between the forward direction and the way to `position` is under the limit;
    // a zero-length direction (standing on the point) counts as angle 0.
    static bool IsTransformLookingAt(const engine::Transform& transform, const engine::Vector3& position,
                                     float maxAngleForLooking);
};

}  // namespace game
