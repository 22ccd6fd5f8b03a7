/*
 * Stores a handle to the controller and returns itself for chaining.
 */
#include "game/player/PlayerCollision.h"

#include "game/player/PlayerController.h"

namespace game {

PlayerCollision* PlayerCollision::Initialize(PlayerController& playerController) {
    _playerController = &playerController;
    return this;
}

}  // namespace game
