#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The start screen, shown in the Ready state.
class UIMainMenu : public engine::Behaviour {
public:
    // Bound to the play button: starts the level (refused with a log line outside Ready).
    void OnPlayButtonClick();
};

}  // namespace game
