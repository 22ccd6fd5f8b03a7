#pragma once

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"

namespace app {

// Placed on the first object of a scene, so a scene reload switches it off before any part
// of the game goes: whoever listens sees the game as it was at the last moment of the scene.
class ReloadWatch : public engine::Behaviour {
public:
    engine::Action<> OnUnload;

    void OnDisable() override { OnUnload.Invoke(); }
};

}  // namespace app
