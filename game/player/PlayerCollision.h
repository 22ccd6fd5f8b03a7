#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class PlayerController;

// The character's trigger-contact part; contacts do nothing yet.
class PlayerCollision : public engine::Behaviour {
public:
    PlayerCollision* Initialize(PlayerController& playerController);
    PlayerController* playerController() const { return _playerController.Get(); }

private:
    engine::Handle<PlayerController> _playerController;
};

}  // namespace game
