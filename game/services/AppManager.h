#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

// Starts the social-network SDK once per run and reports app activations to it. It sits on a
// root object of its own that survives scene reloads; the copy in every reloaded scene finds
// the first one alive and removes itself.
class AppManager : public engine::Behaviour {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    static AppManager* Instance() { return _instance.Get(); }

private:
    void OnInitialized();

    static inline engine::Handle<AppManager> _instance;
};

}  // namespace game
