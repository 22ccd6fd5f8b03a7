#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene, on the main camera. While none is enabled, sources are silent.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
