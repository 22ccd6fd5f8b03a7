#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace game {

class PlayerController;

// The character's animation part. It has no per-frame work yet: the "Speed" parameter is
// there for whoever drives it.
class PlayerAnimator : public engine::Behaviour {
public:
    struct AnimatorParameterKey {
        static int Speed();
    };

    PlayerAnimator* Initialize(PlayerController& playerController);
    engine::Animator* animator() const { return _animator.Get(); }

private:
    engine::Handle<PlayerController> _playerController;
    engine::Handle<engine::Animator> _animator;
};

}  // namespace game
