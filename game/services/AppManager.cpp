/*
 * The first Awake claims the static instance, keeps its object across scene loads and then starts
 * the SDK. Activation is reported when initialization succeeds and again on each resume.
 */
#include "game/services/AppManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/SocialNetwork.h"
#include "game/core/LogManager.h"

namespace game {

void AppManager::Awake() {
    if (_instance) {
        // At once, so that nothing of the copy runs; nothing of it may be touched after this.
        world().DestroyImmediate(gameObject());
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(gameObject());
    // The callback holds a handle, not a raw pointer, so it does nothing if the manager is gone by
    // then.
    engine::Handle<AppManager> self(this);
    engine::SocialNetwork::Init([self] {
        if (AppManager* manager = self.Get()) manager->OnInitialized();
    });
}

void AppManager::OnInitialized() {
    if (engine::SocialNetwork::IsInitialized()) {
        LogManager::Log("Facebook Initialized");
        engine::SocialNetwork::ActivateApp();
    } else {
        LogManager::Log(engine::LogType::Error, "Facebook Initialized Failed", this);
    }
}

void AppManager::OnApplicationPause(bool paused) {
    // A resume can come before initialization has finished, or after it failed.
    if (!paused && engine::SocialNetwork::IsInitialized()) engine::SocialNetwork::ActivateApp();
}

}  // namespace game
