#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Fits this screen-UI panel into the screen's safe area (clear of notches and rounded
// corners), once, when it is created. On a desktop the safe area is the whole window.
class SafeArea : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
