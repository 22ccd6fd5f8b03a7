/*
 * Describes the two sound scripts to the type registry by field name, and attaches checks that
 * report an audio manager whose mixer could not serve it.
 */
#include "game/services/ServiceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/GameManager.h"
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
        .Field("masterMixer", &AudioManager::masterMixer)
        .Check(&GameManager::CheckStartedByGameManager)
        .Check([](const AudioManager& manager, const engine::DataCheck& check) {
            // Stops here because the group search below goes through the mixer and would
            // dereference an empty reference.
            if (!manager.masterMixer) {
                check.Error("masterMixer", "the audio manager needs its mixer");
                return;
            }
            // These are the names AudioManager::Initialize looks up, so a renamed group shows up
            // as a data error as well as in the log at start.
            for (const char* group : {AudioManager::MusicGroupName, AudioManager::SoundGroupName})
                if (manager.masterMixer->FindMatchingGroups(group).empty())
                    check.Error("masterMixer", std::string("the mixer has no group \"") + group + "\"");
        });
    r.Register<AudioSourceController>("AudioSourceController")
        .Field("audioSource", &AudioSourceController::audioSource);
}

}  // namespace game
