#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Spins an object about a fixed axis of its own (a turning display).
class TransformRotation : public engine::Behaviour {
public:
    float RotationSpeed = 0.0f;  // degrees per second
    bool x = false;
    bool y = false;
    bool z = false;

    void Update() override;
};

}  // namespace game
