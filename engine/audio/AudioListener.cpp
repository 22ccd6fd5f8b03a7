/*
 * Keeps the audio service's listener list in step with which of these components are enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
    world().Service<AudioService>().AddListener(*this);
}

void AudioListener::OnDisable() {
    world().Service<AudioService>().RemoveListener(*this);
}

}  // namespace engine
