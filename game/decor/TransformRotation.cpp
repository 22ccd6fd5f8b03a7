/*
 * Adds a small turn to the local rotation each frame, scaled by frame time.
 */
#include "game/decor/TransformRotation.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace game {

void TransformRotation::Update() {
    const engine::Vector3 axis{x ? 1.0f : 0.0f, y ? 1.0f : 0.0f, z ? 1.0f : 0.0f};
    // With no axis chosen there is no direction to turn about.
    if (!x && !y && !z) return;
    const float degrees = RotationSpeed * engine::World::Current().DeltaTime();
    engine::Transform& t = transform();
    // Multiplying on the right turns about the object's own axes.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(degrees, axis));
}

}  // namespace game
