/*
 * Builds up an offset frame by frame and places the object at its saved start plus that offset.
 */
#include "game/decor/TransformTranslation.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

void TransformTranslation::Start() {
    startingPos = local ? transform().LocalPosition() : transform().Position();
}

void TransformTranslation::Update() {
    movemenFactor = movementVector * speed * 0.01f;
    offset = offset + movemenFactor;
    // Sizes are compared without sign, so negative movement works too. An axis with no movement
    // passes at once, and the reset waits for the slowest axis.
    if (std::abs(offset.x) >= std::abs(movementVector.x) &&
        std::abs(offset.y) >= std::abs(movementVector.y) && std::abs(offset.z) >= std::abs(movementVector.z))
        offset = engine::Vector3::Zero();
    const engine::Vector3 p = startingPos + offset;
    if (local)
        transform().SetLocalPosition(p);
    else
        transform().SetPosition(p);
}

}  // namespace game
