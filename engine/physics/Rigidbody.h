#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsService;

// A body moved by the physics phase. This engine has no collision response: a dynamic body
// (not kinematic) falls freely under gravity (when useGravity) and keeps its velocity
// otherwise; a kinematic body is moved by scripts and tweens. Either kind makes the colliders
// on its object and below it report trigger contacts.
class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    // World units per second.
    Vector3 velocity;

    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsService* service_ = nullptr;
};

}  // namespace engine
