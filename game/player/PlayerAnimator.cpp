/*
 * Links the part to its controller and to the Animator on its own object.
 */
#include "game/player/PlayerAnimator.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"

namespace game {

int PlayerAnimator::AnimatorParameterKey::Speed() {
    // Hashed on the first call only; later calls return the stored id.
    static const int id = engine::Animator::StringToHash("Speed");
    return id;
}

PlayerAnimator* PlayerAnimator::Initialize(PlayerController& playerController) {
    _playerController = &playerController;
    _animator = gameObject().GetComponent<engine::Animator>();
    return this;
}

}  // namespace game
