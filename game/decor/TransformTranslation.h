#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace game {

// Slides an object along `movementVector` and jumps it back to the start once it has gone the
// whole way (a sliding prop). The step is per frame, not per second, as designers tuned it.
class TransformTranslation : public engine::Behaviour {
public:
    engine::Vector3 movementVector;
    float speed = 1.0f;  // hundredths of movementVector per frame
    bool local = false;
    float movementFactor = 0.0f;
    engine::Vector3 startingPos;
    engine::Vector3 movemenFactor;
    engine::Vector3 offset;

    void Start() override;
    void Update() override;
};

}  // namespace game
