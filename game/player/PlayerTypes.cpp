/*
 * Binds the character's four scripts to the names and fields that data can set.
 */
#include "game/player/PlayerTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game {

void RegisterPlayerTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<PlayerController>("PlayerController")
        .Field("playerCollision", &PlayerController::playerCollision)
        .Field("playerMovement", &PlayerController::playerMovement)
        .Field("playerAnimator", &PlayerController::playerAnimator)
        .Check(&PlayerController::CheckSingle);
    // Only the tuning values are bound. Initialize copies movementSpeed into the navigation agent,
    // so a value loaded later would not change the agent's speed.
    r.Register<PlayerMovement>("PlayerMovement")
        .Field("movementSpeed", &PlayerMovement::movementSpeed)
        .Field("useCameraDirectionAsForward", &PlayerMovement::useCameraDirectionAsForward);
    // Registered by name alone, as this class and the next hold nothing but private handles.
    r.Register<PlayerAnimator>("PlayerAnimator");
    r.Register<PlayerCollision>("PlayerCollision");
}

}  // namespace game
