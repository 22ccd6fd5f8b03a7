#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace game {

// Swings an object between its rest position and rest + `movementVector`, once per `period`
// seconds, starting half-way at time 0 (balloons, floating signs).
class Oscillator : public engine::Behaviour {
public:
    engine::Vector3 movementVector;
    float period = 2.0f;
    bool local = false;
    float movementFactor = 0.0f;
    engine::Vector3 startingPos;

    void Start() override;
    void Update() override;
};

}  // namespace game
