#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class UISettings;

// The desktop's way back, Escape: it closes the settings panel when that is open, and otherwise
// ends the game, as closing the window does.
class UIBackKey : public engine::Behaviour {
public:
    engine::Handle<UISettings> settings;

    void Update() override;
};

}  // namespace game
