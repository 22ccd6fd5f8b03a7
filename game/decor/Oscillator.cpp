#include "game/decor/Oscillator.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

// A building's balloons and signs swing at a few periods, all at the world's time: the swing of
// each period is worked out once a frame and shared.
struct Swing {
    double time = -1.0;
    float period = 0.0f;
    float factor = 0.0f;
};
thread_local std::array<Swing, 8> swings;
thread_local size_t nextSwing = 0;

float SwingFactor(double time, float period) {
    for (const Swing& s : swings)
        if (s.time == time && s.period == period) return s.factor;
    const double cycles = time / static_cast<double>(period);
    Swing& s = swings[nextSwing];
    nextSwing = (nextSwing + 1) % swings.size();
    s = {time, period, static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles) * 0.5 + 0.5)};
    return s.factor;
}

}  // namespace

void Oscillator::Start() {
    startingPos = local ? transform().LocalPosition() : transform().Position();
}

void Oscillator::Update() {
    if (period <= engine::Mathf::Epsilon) return;
    movementFactor = SwingFactor(engine::World::Current().Time(), period);
    const engine::Vector3 p = startingPos + movementVector * movementFactor;
    if (local)
        transform().SetLocalPosition(p);
    else
        transform().SetPosition(p);
}

}  // namespace game
