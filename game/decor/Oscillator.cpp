/*
 * Saves the rest position in Start, then places the object from the world's time in each Update,
 * so no error builds up between frames.
 */
#include "game/decor/Oscillator.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

void Oscillator::Start() {
    startingPos = local ? transform().LocalPosition() : transform().Position();
}

void Oscillator::Update() {
    if (period <= engine::Mathf::Epsilon) return;
    const double cycles = engine::World::Current().Time() / static_cast<double>(period);
    // Maps the sine from -1..1 to 0..1. With period 2, time 0.5 gives factor 1 and time 1.5 gives
    // 0.
    movementFactor = static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles) * 0.5 + 0.5);
    const engine::Vector3 p = startingPos + movementVector * movementFactor;
    if (local)
        transform().SetLocalPosition(p);
    else
        transform().SetPosition(p);
}

}  // namespace game
