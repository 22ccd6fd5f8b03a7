/*
 * Pairs field names with member pointers in the engine's type registry, for the two sound
 * behaviours.
 */
#include "game/services/ServiceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/services/AudioManager.h"
#include "game/services/AudioSourceController.h"

namespace game {

void RegisterServiceTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<AudioManager>("AudioManager")
        .Field("up", &AudioManager::up)
        .Field("down", &AudioManager::down)
        .Field("pop", &AudioManager::pop)
        .Field("confetti", &AudioManager::confetti)
        .Field("tap", &AudioManager::tap)
        .Field("slap", &AudioManager::slap)
        .Field("masterMixer", &AudioManager::masterMixer);
    // startVolume is left out: the first enable with a source overwrites it with that source's
    // volume, so a registered value would not last.
    r.Register<AudioSourceController>("AudioSourceController")
        .Field("audioSource", &AudioSourceController::audioSource);
}

}  // namespace game
