#pragma once

#include "engine/core/Handle.h"
#include "game/core/MonoSingleton.h"

namespace game {

class PlayerAnimator;
class PlayerCollision;
class PlayerMovement;

// The joystick-driven character: its three parts, wired in the scene. Nothing in the current
// game initializes them or gives the movement a joystick, so the character stands still.
class PlayerController : public MonoSingleton<PlayerController> {
public:
    engine::Handle<PlayerCollision> playerCollision;
    engine::Handle<PlayerMovement> playerMovement;
    engine::Handle<PlayerAnimator> playerAnimator;
};

}  // namespace game
